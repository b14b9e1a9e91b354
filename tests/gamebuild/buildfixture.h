#pragma once

#include "gamebuild/compilesetup.h"
#include "framework/windows/progresswindow.h"
#include "gamebuild/runtimefiles.h"
#include "model/project/projectdocument.h"
#include "script/compiler/compileprogress.h"
#include "script/compiledgame.h"
#include "support/scripteddialogs.h"
#include "support/openwindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The fixture game compiled, the player found beside the test's own player
// build, files written with umask 022 into a temporary folder, and the build
// dialog opened over the game.
class BuildTest : public ::testing::Test {
protected:
    BuildTest() : previousMask_(::umask(022))
    {
        RuntimeFiles::setFolder(QFileInfo(QStringLiteral(VIRIRIV_PLAYER)).absolutePath());
        game.project->Settings.CreatorCode = QStringLiteral("QVqv");
        compileGame();
        QObject::connect(&document, &ProjectDocument::settingsChanged, [this] { ++changed; });
    }
    ~BuildTest() override
    {
        if (CompileSetup* dialog = existingWindow<CompileSetup>())
            delete dialog;
        if (ProgressWindow* left = existingWindow<ProgressWindow>()) {
            left->close();
            delete left;
        }
        RuntimeFiles::setFolder(QString());
        ::umask(previousMask_);
    }

    // Compiles the game's scripts for a build, as the Compile menu command does.
    void compileGame()
    {
        *game.tables = CompiledTables();
        ProjectCompiler compiler;
        CompileProgress noProgress;
        const CompileOutcome outcome =
            compiler.CompileScripts(*game.project, *game.tables, CompileOptions{}, noProgress);
        EXPECT_TRUE(outcome.compiled);
    }

    ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // The dialog over the fixture game's document; each settings change it
    // announces counts in `changed`.
    CompileSetup* open()
    {
        if (document.project() != game.project)
            document.setProject(game.project);
        CompileSetup::Show(setup, document, game.tables);
        return existingWindow<CompileSetup>();
    }

    // Opens the dialog, ticks the platforms and zip, and presses Compile with
    // the given answers to the save dialogs (a null item cancels).
    CompileSetup* compile(bool mac, bool windows, bool zip, std::initializer_list<QString> saveAs)
    {
        CompileSetup* dialog = open();
        dialog->Platforms[2]->setChecked(mac);
        dialog->Platforms[0]->setChecked(windows);
        dialog->sit->setChecked(zip);
        dialog->UseJPEG->setChecked(false);
        for (const QString& name : saveAs)
            dialogs().answerFile(name.isEmpty() ? FolderItem() : FolderItem(path(name)));
        dialog->PushButton1->click();
        return existingWindow<CompileSetup>();
    }

    // Every item under the folder, sorted: its path, "/" for a folder, and its
    // mode in octal. The numbers that name the game's picture and movie files
    // become "#".
    static QStringList tree(const QString& folder)
    {
        static const QRegularExpression random(QStringLiteral("/[0-9]+(\\.(png|jpg|mov))$"));
        QStringList entries;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            QString name = QDir(folder).relativeFilePath(info.filePath());
            name.replace(random, QStringLiteral("/#\\1"));
            struct stat status {};
            ::stat(QFile::encodeName(info.filePath()).constData(), &status);
            entries << QStringLiteral("%1%2 %3").arg(name, info.isDir() ? QStringLiteral("/") : QString())
                           .arg(status.st_mode & 07777, 0, 8);
        }
        entries.sort();
        return entries;
    }

    // The entries of tree() for one item of the temporary folder.
    QStringList subtree(const QString& name) const
    {
        return tree(dir.path()).filter(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('/')));
    }

    static QByteArray bytes(const QString& file)
    {
        QByteArray data;
        FolderItem(file).readAll(data);
        return data;
    }

    static QByteArray playerBytes() { return bytes(QStringLiteral(VIRIRIV_PLAYER)); }

    QTemporaryDir dir;
    CompiledGame game;
    ProjectDocument document;
    WindowSlot<CompileSetup> setup;
    int changed = 0;

private:
    mode_t previousMask_;
};
