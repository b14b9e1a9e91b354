#include "framework/files/temporaryfolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTemporaryFile>

QString TemporaryFolder::path()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/viririv-XXXXXX"));
    return folder.path();
}

std::unique_ptr<QTemporaryFile> TemporaryFolder::newFile(const QString& suffix)
{
    auto file = std::make_unique<QTemporaryFile>(path() + QStringLiteral("/XXXXXXXX") + suffix);
    if (!file->open())
        return nullptr;
    return file;
}
