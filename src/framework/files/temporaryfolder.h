#pragma once

#include <QString>
#include <memory>

class QTemporaryFile;

// A private folder (mode 0700) for the program's temporary files, made on
// first use and removed when the program ends.
class TemporaryFolder {
public:
    static QString path();
    // A new open temporary file in that folder; its name ends with suffix.
    static std::unique_ptr<QTemporaryFile> newFile(const QString& suffix = QString());
};
