#pragma once

#include "framework/problemreport.h"

#include <QString>

class CompiledTables;
class Project;

// Checks, before a game data file is written, that every name, text, count
// and number of the project fits its field in the file's compiled records.
class GameDataValidator
{
public:
    // The first problem; nothing found when the file can be written. Every
    // sound must have data and be a QuickTime sound.
    static ProblemReport CanWrite(const Project& project, const QString& gameName);
    // Checks a game read from a data file before it runs: the start card and
    // every script, list, expression, operand, literal, variable, method and
    // array index against its table, every operand kind, function, operator and
    // command number against the vocabulary. The first problem, else nothing.
    static ProblemReport CanRun(const Project& project, const CompiledTables& tables);
};
