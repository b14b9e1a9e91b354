#include "fuzzsetup.h"

#include "framework/dialogs/dialogbackend.h"
#include "framework/core/runtime.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
QTemporaryDir* home = nullptr;
}

void FuzzSetup::start(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Files written for every input live in memory when the machine allows.
    const QString memory = QStringLiteral("/dev/shm");
    home = QFileInfo(memory).isWritable() ? new QTemporaryDir(memory + QStringLiteral("/viririv-fuzz-XXXXXX"))
                                          : new QTemporaryDir;
    qputenv("HOME", home->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home->path() + QStringLiteral("/.config")).toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    // Made once and kept for the whole run, as the harness's process lives.
    new Runtime(*argc, *argv);
    DialogBackend::install(&ScriptedDialogs::instance());
    QDir().mkpath(scratch());
}

ScriptedDialogs& FuzzSetup::dialogs()
{
    return ScriptedDialogs::instance();
}

QString FuzzSetup::scratch()
{
    return home->path() + QStringLiteral("/scratch");
}

void FuzzSetup::clearScratch()
{
    QDir(scratch()).removeRecursively();
    QDir().mkpath(scratch());
}

QByteArray FuzzSetup::bytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}
