#pragma once

#include <QByteArrayList>
#include <functional>

class BinaryStream;
class Project;

// Writes the project file: the settings block, the 21 global scripts, the
// sprites, the sounds, the card records, the methods and the game menu.
// The project must have passed ProjectValidator.
class ProjectWriter
{
public:
    // step is called after every entry written (to let the caller yield).
    static void WriteRaw(BinaryStream& stream, const Project& project, const std::function<void()>& step = {});
    // The same file in pieces to write one after another; the sounds' data
    // are pieces of their own, shared with the project rather than copied.
    static QByteArrayList WritePieces(const Project& project, const std::function<void()>& step = {});
};
