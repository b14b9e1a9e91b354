#pragma once

class BinaryStream;
class Project;

// Writes the project file: the settings block, the 21 global scripts, the
// sprites, the sounds, the card records, the methods and the game menu.
// The project must have passed ProjectValidator.
class ProjectWriter
{
public:
    static void WriteRaw(BinaryStream& stream, const Project& project);
};
