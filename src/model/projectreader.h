#pragma once

#include "model/picturebudget.h"
#include "model/project.h"

#include <QByteArray>
#include <QString>

class BinaryStream;

// Reads a whole project file into a new Project. Refuses files of a newer
// version, asks before dropping the text styles of old ones, passes every
// script through the old-syntax conversion, and refuses a damaged file with
// a message; what it refuses leaves nothing behind.
class ProjectReader
{
public:
    // The new project, or nullptr when the file was refused or the author
    // cancelled.
    ProjectPtr read(const QByteArray& bytes);
    // Whether any script read had old syntax.
    bool converted() const { return converted_; }

private:
    bool readSettings(BinaryStream& stream, Project& project);
    bool readGlobalScripts(BinaryStream& stream, Project& project);
    bool readSprites(BinaryStream& stream, Project& project);
    bool readSounds(BinaryStream& stream, Project& project);
    bool readCards(BinaryStream& stream, Project& project);
    bool readMethods(BinaryStream& stream, Project& project);
    bool readGameMenu(BinaryStream& stream, Project& project);

    QByteArray fixed(const QByteArray& script);
    // Reports the damage and answers false.
    bool damaged(const QString& detail);
    // False (with the damage reported) when count entries of at least
    // entrySize bytes cannot fit in what remains.
    bool fits(const BinaryStream& stream, qint64 count, qint64 entrySize, const QString& what);

    bool converted_ = false;
    PictureBudget pictures_; // what this read's pictures may take
};
