#pragma once

#include "framework/files/folderitem.h"
#include "framework/core/problemreport.h"
#include "model/pict/picturebudget.h"
#include "model/project/project.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>

class BinaryStream;
class CompiledTables;

// What reading a game data file gave.
struct GameDataReadResult {
    // Both null when the file was refused.
    ProjectPtr project;
    std::shared_ptr<CompiledTables> program;
    QString gameName;
    // Why the file was refused.
    ProblemReport problem;
};

// Reads a built game's data file, the inverse of GameDataFile: the settings,
// sprites (unscrambled), sounds, cards, methods, game menu and compiled
// tables, with the pictures and movie files beside it. Every count and
// length is checked against the bytes left, every picture and movie name
// must name a file in the data file's folder, and the game read is checked
// by GameDataValidator::CanRun before it is handed out. A picture must be
// there and readable; a sound whose movie file is missing or cannot be
// opened is silent. Shows nothing.
class GameDataFileReader
{
public:
    static GameDataReadResult Read(const FolderItem& dataFile);
    // The data file's bytes, with the files beside it in folder.
    static GameDataReadResult Read(const QByteArray& bytes, const FolderItem& folder);

private:
    GameDataFileReader(const QByteArray& bytes, const FolderItem& folder);

    GameDataReadResult read();
    bool readSettings();
    bool readGlobalScripts();
    bool readSprites();
    bool readSounds();
    bool readCards();
    bool readMethodsAndMenu();
    bool readTables();

    // Checks that count entries of at least entrySize bytes can follow.
    bool entriesFit(qint64 count, qint64 entrySize, const QString& what);
    // The picture in the named file of the folder, shared by every name of
    // the same file; null for an empty name. False with the damage recorded
    // when it cannot be read.
    bool loadPicture(const QByteArray& name, const QString& what, PicturePtr& picture);
    // The named file of the folder; none, with the damage recorded, when the
    // name leaves the folder.
    FolderItem beside(const QByteArray& name, const QString& what);
    // The named file's bytes; false with the damage recorded when the name
    // leaves the folder or the file cannot be read.
    bool readBeside(const QByteArray& name, const QString& what, QByteArray& data);
    bool damaged(const QString& detail);

    BinaryStream* m_stream = nullptr;
    QByteArray m_bytes;
    FolderItem m_folder;
    ProjectPtr m_project;
    std::shared_ptr<CompiledTables> m_tables;
    QString m_gameName;
    ProblemReport m_problem;
    PictureBudget m_pictures;
    // The pictures read so far, by file name.
    std::map<QByteArray, PicturePtr> m_picturesRead;
};
