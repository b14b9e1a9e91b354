#pragma once

#include <QByteArrayView>

class CompiledTables;

// The declaration pass of a compile: registers the array named by every
// DIM line, so that every script knows every array of the project.
class ArrayDeclarations
{
public:
    // Lines end at CR or LF. A DIM line outside comment blocks declares the
    // name before its first "(": a string array when it ends in "$", else a
    // number array. An empty name declares nothing.
    static void ParseDIMs(CompiledTables& tables, QByteArrayView text);
};
