#pragma once

#include "shelleditor.h"
#include "fakeeditorwindows.h"
#include "fakegameplayer.h"
#include "shell/editormenu.h"
#include "framework/core/platform.h"
#include "support/scripteddialogs.h"
#include "support/smallproject.h"
#include "model/files/projectwriter.h"
#include "framework/files/binarystream.h"
#include "shell/app.h"
#include "shell/preferencesfile.h"
#include "shell/startup.h"
#include "shell/dialogs/splashwindow.h"
#include "support/openwindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// The application object as the start-up makes it, with a fresh editor menu
// bar, the fakes of the neighbouring windows, a machine that passes the
// start checks, and no preferences file.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() : previousBar_(MenuBar::application())
    {
        Platform::overrides().mainScreenSize = QSize(1024, 768);
        Platform::overrides().multimediaAvailable = true;
        Platform::overrides().installedFonts = QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")};
        PreferencesFile::location().Delete();
        app = std::make_unique<App>();
        app->setWindows(&windows);
        app->setPlayer(&player);
        windows.attach(app->commands(), app->preferences(), {});
        editor.attach(app->commands(), app->run());
        MenuBar::setApplication(&bar);
        Startup::ApplicationAddMenuHandlers(*app);
    }
    ~ShellTest() override
    {
        // Closing the card editor window may have brought the splash window up.
        editor.setRunning(false);
        if (MainWin* window = editor.window()) {
            window->document().setChanged(false);
            window->close();
        }
        QCoreApplication::processEvents();
        delete existingWindow<SplashWindow>();
        MenuBar::setApplication(previousBar_);
        PreferencesFile::location().Delete();
    }

    static bool preferencesWritten() { return PreferencesFile::location().Exists(); }

    ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

    // A project file of that many cards in the test's folder.
    FolderItem projectFile(const QString& name, int cards)
    {
        BinaryStream stream;
        ProjectWriter::WriteRaw(stream, *smallProject(cards));
        const FolderItem file(dir.filePath(name));
        EXPECT_TRUE(file.writeAll(stream.data()));
        return file;
    }

    QTemporaryDir dir;
    EditorMenu bar;
    ShellEditor editor;
    FakeEditorWindows windows;
    FakeGamePlayer player;
    std::unique_ptr<App> app;

private:
    MenuBar* previousBar_;
};
