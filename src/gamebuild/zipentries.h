#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The entry names of a zip archive, read from its central directory. An
// archive is outside input: every length is checked against the file.
class ZipEntries {
public:
    // The names in the order stored; nothing when the file is not a zip
    // archive this reader understands (ZIP64 and split archives are not).
    static std::optional<QStringList> Read(const QString& archivePath);
    // The names in a central directory followed by its end record.
    static std::optional<QStringList> Parse(const QByteArray& directory);
};
