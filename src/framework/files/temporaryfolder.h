#pragma once

#include <QString>
#include <memory>

class QTemporaryFile;

// A private folder (mode 0700) for the program's temporary files, made on
// first use and removed with what it holds when the program ends: also when
// SIGTERM, SIGINT or SIGHUP ends it, unless the program handles or ignores
// that signal itself.
class TemporaryFolder {
public:
    static QString path();
    // A new open temporary file in that folder; its name ends with suffix.
    static std::unique_ptr<QTemporaryFile> newFile(const QString& suffix = QString());
};
