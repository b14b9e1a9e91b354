#pragma once

#include "framework/files/binarystream.h"
#include "framework/core/problemreport.h"
#include "model/pict/picturebudget.h"
#include "model/project/project.h"

#include <QByteArray>
#include <QString>
#include <functional>

// What reading a project file found.
struct ProjectReadResult {
    // The new project; nullptr when the file was refused.
    ProjectPtr project;
    // Why the file was refused (damaged or too new).
    ProblemReport problem;
    // The settings held a window size out of range, taken as 1.
    bool windowSizeDamaged = false;
    // The file predates styled card text: its text styles are dropped.
    bool stylesDropped = false;
    // Some script read had old syntax and was converted.
    bool converted = false;
};

// Reads a whole project file into a new Project. Refuses files of a newer
// version and damaged files, drops the text styles of old ones and passes
// every script through the old-syntax conversion. It shows nothing and asks
// nothing: the caller reads the settings first when it must ask before the
// styles go. What it refuses leaves nothing behind.
class ProjectReader
{
public:
    // step is called after every entry read (to let the caller yield).
    explicit ProjectReader(const QByteArray& bytes, std::function<void()> step = {});

    // Reads the settings block at the head of the file; false when the
    // file is refused there. result() then tells whether styles are dropped.
    bool ReadSettings();
    // Reads the whole file (the settings too, unless already read).
    const ProjectReadResult& read();
    const ProjectReadResult& result() const { return result_; }

private:
    bool readGlobalScripts(Project& project);
    bool readSprites(Project& project);
    bool readSounds(Project& project);
    bool readCards(Project& project);
    bool readMethods(Project& project);
    bool readGameMenu(Project& project);

    // Reads count entries of at least entrySize bytes each with readEntry(i),
    // i from 1, after checking that they can fit in what remains; stops at
    // the first that fails.
    bool readEntries(qint64 count, qint64 entrySize, const QString& what, const std::function<bool(int)>& readEntry);
    QByteArray fixed(const QByteArray& script);
    // Records the damage and answers false.
    bool damaged(const QString& detail);

    BinaryStream stream_;
    std::function<void()> step_;
    ProjectPtr project_;
    bool settingsRead_ = false;
    ProjectReadResult result_;
    PictureBudget pictures_; // what this read's pictures may take
};
