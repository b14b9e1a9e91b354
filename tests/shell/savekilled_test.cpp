#include "framework/files/binarystream.h"
#include "editor/document/editorsettings.h"
#include "framework/files/folderitem.h"
#include "model/project/projectdocument.h"
#include "model/files/projectreader.h"
#include "model/files/projectwriter.h"
#include "model/project/qvcard.h"
#include "model/project/qvsound.h"
#include "model/richproject.h"
#include "shell/projectcommands.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray bytesOf(const Project& project)
{
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    return stream.data();
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project whose file runs to some eight megabytes, most of it sound data, so
// that writing the file itself takes a good part of the save.
ProjectPtr largeProject()
{
    ProjectPtr project = richProject();
    QRandomGenerator random(7);
    for (int i = 0; i < 2; ++i) {
        auto sound = std::make_shared<QVSound>();
        sound->name = QByteArray("noise ") + QByteArray::number(i);
        sound->data.resize(4 * 1024 * 1024);
        random.fillRange(reinterpret_cast<quint32*>(sound->data.data()), sound->data.size() / 4);
        project->Sounds.append(sound);
    }
    for (int i = 0; i < 20; ++i) {
        QVCardPtr card = editorCard();
        card->Picture = patternPicture(64, 48, i);
        project->Cards.append(card);
    }
    project->Settings.numcards = project->Cards.count();
    return project;
}

// A folder on a memory file system when there is one: what is tested is the kill,
// and the disk's flush under other programs' writes would only stretch each save.
QString workFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/savekilled-XXXXXX");
}

// Saves the project into the file in a child process; returns its pid.
pid_t saveInChild(const ProjectPtr& project, ProjectDocument& document)
{
    const pid_t child = fork();
    if (child == 0) {
        document.setProject(project);
        EditorSettings settings;
        ProjectCommands commands(document, settings);
        _exit(commands.save() ? 0 : 3);
    }
    return child;
}

} // namespace

// A save killed at any moment leaves the former file whole, or the new one.
TEST(SaveKilledTest, TheFileOnDiskIsAlwaysTheOldProjectOrTheNewOneWhole)
{
    QTemporaryDir dir(workFolderTemplate());
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("game.qvproj"));
    ProjectDocument document;

    ProjectPtr former = richProject();
    const QByteArray oldBytes = bytesOf(*former);
    ProjectPtr large = largeProject();
    large->MyDocument = FolderItem(path);
    const QByteArray newBytes = bytesOf(*large);
    ASSERT_GT(newBytes.size(), 8 * 1024 * 1024);
    // Both files open; the loop below compares bytes with them.
    ASSERT_NE(ProjectReader(oldBytes).read().project, nullptr);
    ASSERT_NE(ProjectReader(newBytes).read().project, nullptr);

    // One whole save, to spread the kills over its length.
    ASSERT_TRUE(FolderItem(path).writeAll(oldBytes));
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    ASSERT_EQ(waitpid(saveInChild(large, document), &status, 0) > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
    const qint64 whole = std::max<qint64>(clock.nsecsElapsed(), 1000000);
    RecordProperty("WholeSaveMs", int(whole / 1000000));
    ASSERT_EQ(contentsOf(path), newBytes);

    int keptOld = 0, gotNew = 0;
    for (int moment = 0; moment < 100; ++moment) {
        ASSERT_TRUE(FolderItem(path).writeAll(oldBytes));
        const pid_t child = saveInChild(large, document);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::nanoseconds(whole * moment / 100));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const QByteArray onDisk = contentsOf(path);
        ASSERT_TRUE(onDisk == oldBytes || onDisk == newBytes) << "moment " << moment << ": " << onDisk.size() << " bytes";
        (onDisk == oldBytes ? keptOld : gotNew)++;
    }
    // Not asserted, as it depends on the machine: how the kills fell.
    RecordProperty("KeptOld", keptOld);
    RecordProperty("GotNew", gotNew);
}
