#pragma once

#include <QString>
#include <QtGlobal>

class PictByteReader;

// Steps over the data of the picture opcodes that draw nothing we keep:
// settings that the drawing leaves aside, comments and the ranges reserved
// by Apple (among them those of the shape groups), each by its documented
// length.
class PictOpcodeSkipper {
public:
    // False with a message when the data is impossible; a short read leaves
    // `in` failed without one.
    static bool skip(PictByteReader& in, quint16 opcode, QString* error);
    // Steps over a region (or polygon): a size word that counts itself.
    static bool skipRegion(PictByteReader& in, QString* error);

private:
    static void skipLowOpcode(PictByteReader& in, quint16 opcode);
    static void skipWordLength(PictByteReader& in);
    static void skipLongLength(PictByteReader& in);
};
