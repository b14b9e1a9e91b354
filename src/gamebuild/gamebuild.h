#pragma once

#include "gamebuild/buildchoices.h"
#include "framework/files/folderitem.h"
#include "framework/core/problemreport.h"
#include "framework/windows/windowslot.h"
#include "framework/windows/progresswindow.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <exception>

class CompiledTables;
class Project;

// One run of a game build, shared by the Mac and the Windows build: the
// progress window (closed whichever way the build ends), the old game at the
// chosen place, the player, the game's files and the zip step. A step that
// fails closes the progress window, removes what this build wrote and tells
// the author; it returns false and the build stops. A build that does not
// reach Finish leaves nothing of itself behind. Files in the game's folder
// that no build wrote (games saved there) are never removed.
class GameBuild {
public:
    GameBuild(const Project& project, const CompiledTables& tables, const BuildChoices& choices);
    ~GameBuild();
    GameBuild(const GameBuild&) = delete;
    GameBuild& operator=(const GameBuild&) = delete;

    // The name a build suggests: the project file's name without ".qvproj",
    // or "Untitled".
    static QString GameName(const Project& project);
    // A build's save dialog, opening on the name in the folder: the folder
    // of the other game of this Compile when there is one, else the
    // project's folder (the name alone for an untitled project). A game that
    // a build made is saved over as one item, not opened as a folder.
    static FolderItem ChoosePlace(const QString& prompt, const Project& project, const QString& folder,
                                  const QString& name);
    // True for a game that a build made: a folder holding the list of the
    // files that build wrote. Only those files are removed to make room.
    static bool IsPreviousBuild(const FolderItem& item);

    // Shows the progress window: "Copying runtime…", value 0.
    void Start();
    // The player every game contains; tells the author when it is missing.
    bool FindPlayer(const QString& platform);
    // Makes room at a place: the files of a previous build there are
    // removed, anything else is left alone and the build refused.
    bool ClearPlace(const FolderItem& item);
    // Makes the game's folder with its subfolders (a previous build's
    // folder that still holds other files is used as it is; a link where a
    // subfolder goes is removed as a link); from here on a failure removes
    // what this build made.
    bool CreateGame(const FolderItem& game, const QStringList& subfolders);
    // The game's folder at its real path, once made: the items in it refuse
    // links, so the build writes through none (a link at a file's name is
    // replaced).
    const FolderItem& game() const { return game_; }
    // Copies the player there, readable and executable by all, writable by its owner.
    bool CopyPlayer(const FolderItem& destination);
    // "Writing program…", value 1.
    void Writing();
    bool WriteFile(const FolderItem& file, const QByteArray& bytes);
    // The game's data file and the picture and sound files beside it, then
    // the list of the files this build wrote.
    bool WriteData(const FolderItem& dataFile, const QString& gameName);
    // With the zip choice: "Zipping game…", value 2, and the archive. The
    // game is complete by then: a failure is reported and the game stays.
    void Zip();
    // The game is complete: it stays, and the progress window closes.
    void Finish();
    // An exception ended the build: cleans up, then reports it.
    void Abandon(const std::exception& error, const QString& where);

private:
    // Closes the progress window, removes the partial game, shows the problem.
    bool fail(const ProblemReport& problem);
    void cleanUp();
    void setStep(int value, const QString& text);

    const Project& project_;
    const CompiledTables& tables_;
    BuildChoices choices_;
    FolderItem player_;
    FolderItem game_;
    // What the game's folder held before this build wrote into it.
    QSet<QString> before_;
    bool finished_ = false;
    WindowSlot<ProgressWindow> progress_;
};
