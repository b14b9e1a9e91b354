#pragma once

#include "framework/core/result.h"

#include <QString>

class CompiledTables;
class Project;

// Checks, before a game data file is written, that every name, text, count
// and number of the project fits its field in the file's compiled records.
class GameDataValidator
{
public:
    // The first problem, if any. Every sound must have data and be a
    // QuickTime sound.
    static Result<void> CanWrite(const Project& project, const QString& gameName);
    // Checks a game read from a data file before it runs: the start card and
    // every script, list, expression, operand, literal, variable, method and
    // array index against its table, every operand kind, function, operator and
    // command number against the vocabulary. The first problem, if any.
    static Result<void> CanRun(const Project& project, const CompiledTables& tables);
};
