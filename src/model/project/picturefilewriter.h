#pragma once

#include "framework/files/folderitem.h"
#include "framework/graphics/picture.h"
#include "model/project/pictureexportsettings.h"

#include <QString>
#include <optional>
#include <unordered_map>
#include <vector>

class QRandomGenerator;

// Writes the pictures of one built game as files in the game's data folder:
// a stripped PNG file, or a JPEG file when allowed and strictly smaller.
// A picture whose file would be byte for byte the same as the latest file of
// its length shares that file.
class PictureFileWriter
{
public:
    // The random source must outlive the writer.
    PictureFileWriter(const FolderItem& folder, const PictureExportSettings& settings, QRandomGenerator& random);

    const PictureExportSettings& settings() const { return m_settings; }

    // The name of the file that holds the picture, or nothing when it could
    // not be written (see errorString()).
    std::optional<QString> WritePictureFile(const Picture& picture, bool tryJpeg);
    const QString& errorString() const { return m_error; }
    // The files made so far, for a build that has to take them back.
    const std::vector<FolderItem>& writtenFiles() const { return m_written; }

    // An item of the folder, not yet existing, named by random digits, "."
    // and the extension. The file is not created.
    static FolderItem GetRandomFile(const QString& extension, const FolderItem& folder, QRandomGenerator& random);
    // The dialog's quality tag (0 to 1024) as a QImageWriter quality (0 to 100).
    static int jpegWriterQuality(int qualityTag);

private:
    FolderItem m_folder;
    PictureExportSettings m_settings;
    QRandomGenerator& m_random;
    // By byte length, the file of that length written most recently.
    std::unordered_map<qint64, FolderItem> HashTable;
    std::vector<FolderItem> m_written;
    QString m_error;
};
