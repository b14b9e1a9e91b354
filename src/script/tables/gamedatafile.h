#pragma once

#include "framework/files/folderitem.h"
#include "model/project/pictureexportsettings.h"
#include "framework/core/problemreport.h"

#include <QRandomGenerator>
#include <QString>
#include <functional>
#include <vector>

class BinaryStream;
class CompiledTables;
class PictureFileWriter;
class Project;

// The data file of a built game: the whole project in compiled form with the
// compiled tables, and beside it the picture files of its cards and sprites
// and the movie files of its sounds. The target platform changes nothing in
// the file.
class GameDataFile
{
public:
    // step is called after every entry written (to let the caller yield).
    GameDataFile(const Project& project, const CompiledTables& tables, const PictureExportSettings& settings,
                 std::function<void()> step = {});

    // Writes the data file and the files beside it. A project or table that
    // does not fit the file, or a file that cannot be written, is returned;
    // then no data file is written and the files this call made are removed.
    // Nothing found when the game's files were written.
    ProblemReport WriteRaw(const FolderItem& dataFile, const QString& gameName);
    // Draws file names and seeds from a source seeded with that number, so
    // that writing the same game into an empty folder gives the same bytes.
    void setRandomSeed(quint32 seed) { m_random.seed(seed); }

private:
    bool writeSprites(BinaryStream& stream, PictureFileWriter& pictures);
    bool writeSounds(BinaryStream& stream, const FolderItem& folder);
    bool writeCards(BinaryStream& stream, PictureFileWriter& pictures);
    void writeMethodsAndMenu(BinaryStream& stream) const;
    // Remembers why the writer failed; false.
    bool pictureFailed(const PictureFileWriter& pictures);
    // Removes every file written so far; m_failure with its detail.
    ProblemReport fail(const PictureFileWriter& pictures);
    void step() const;

    const Project& m_project;
    const CompiledTables& m_tables;
    PictureExportSettings m_settings;
    QRandomGenerator m_random;
    std::vector<FolderItem> m_movieFiles;
    std::function<void()> m_step;
    QString m_failure;
    QString m_detail;
};
