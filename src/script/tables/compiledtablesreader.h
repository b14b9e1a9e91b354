#pragma once

#include <QString>

class BinaryStream;
class CompiledTables;

// Reads the compiled tables section of a game data file, the inverse of
// CompiledTablesWriter. Every count is checked against the bytes left before
// anything is made of it; indexes are not checked here.
class CompiledTablesReader
{
public:
    // Appends the tables read to fresh tables (script 0 only). The result is
    // what is wrong in words, else empty; the stream then stands after the
    // section.
    static QString Read(BinaryStream& stream, CompiledTables& tables);
};
