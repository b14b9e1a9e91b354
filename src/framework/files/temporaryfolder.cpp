/*
 * Makes one temporary folder per run and sees to its removal on two paths. On a normal exit the
 * static QTemporaryDir deletes it; on an ending signal, endWithoutFiles does so through a path and
 * a descriptor prepared beforehand. The first call of path() sets up both, and newFile goes
 * through path().
 */
#include "framework/files/temporaryfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array endingSignals = {SIGTERM, SIGINT, SIGHUP};

// The folder as the signal handler finds it: its path and a descriptor of it,
// set before the handler is installed.
std::array<char, 4096> folderPath{};
std::atomic<int> folderDescriptor{-1};

// Removes the folder's files, then the folder. Only calls that are safe in a
// signal handler.
void removeFolder()
{
    const int folder = folderDescriptor.load();
    if (folder < 0)
        return;
    // Aligned because the records are read in place as dirent64.
    alignas(dirent64) char entries[4096];
    ::lseek(folder, 0, SEEK_SET);
    for (ssize_t count; (count = ::getdents64(folder, entries, sizeof entries)) > 0;) {
        for (ssize_t at = 0; at < count;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::rmdir(folderPath.data());
}

// Ends the program as the signal would have, without its temporary files.
void endWithoutFiles(int signal)
{
    removeFolder();
    // The signal is blocked while its handler runs, so the one raised here takes effect on return,
    // and the program's parent sees it ended by that signal.
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
}

void removeOnEndingSignals(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // The path must leave room for its closing zero; a longer one gets no handler.
    if (encoded.size() >= qsizetype(folderPath.size()))
        return;
    std::memcpy(folderPath.data(), encoded.constData(), size_t(encoded.size()) + 1);
    const int folder = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    folderDescriptor.store(folder);
    struct sigaction handler = {};
    handler.sa_handler = endWithoutFiles;
    sigemptyset(&handler.sa_mask);
    // Each ending signal waits while another is handled, so the removal is not entered twice.
    for (const int signal : endingSignals)
        sigaddset(&handler.sa_mask, signal);
    for (const int signal : endingSignals) {
        struct sigaction before = {};
        // Only a signal still at its default is taken over, so one ignored at the start, as under
        // nohup, stays ignored.
        if (::sigaction(signal, nullptr, &before) == 0 && !(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_DFL)
            ::sigaction(signal, &handler, nullptr);
    }
}

} // namespace

QString TemporaryFolder::path()
{
    static const QString made = [] {
        // Static, since a local object would delete the folder as soon as this function returned.
        static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/viririv-XXXXXX"));
        if (folder.isValid())
            removeOnEndingSignals(folder.path());
        return folder.path();
    }();
    return made;
}

std::unique_ptr<QTemporaryFile> TemporaryFolder::newFile(const QString& suffix)
{
    auto file = std::make_unique<QTemporaryFile>(path() + QStringLiteral("/XXXXXXXX") + suffix);
    if (!file->open())
        return nullptr;
    return file;
}
