#pragma once

#include "editor/card/mainwin.h"
#include "editor/card/palettes.h"
#include "framework/files/binarystream.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/dialogs/prompter.h"
#include "framework/windows/windowregistry.h"
#include "model/files/projectwriter.h"
#include "player/game/gamewindow.h"
#include "script/compiler/compileerrorviews.h"
#include "shell/app.h"
#include "shell/dialogs/splashwindow.h"
#include "shell/preferencesfile.h"
#include "shell/startup.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/scripteddialogs.h"
#include "support/smallproject.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <memory>

// The editor as it starts for a user: every registration of the start-up and
// the real windows behind every seam. Each test ends with every window gone
// and the start-up's bindings undone.
class StartedEditorTest : public ::testing::Test {
protected:
    StartedEditorTest() : previousBar_(MenuBar::application())
    {
        PreferencesFile::location().Delete();
        app = Startup::run();
        app->Event_Open();
    }
    ~StartedEditorTest() override
    {
        if (GameWindow* game = existingWindow<GameWindow>())
            game->session().CloseUpGame(true);
        if (MainWin* window = existingWindow<MainWin>()) {
            window->document().setChanged(false);
            window->close();
        }
        QCoreApplication::processEvents();
        for (Window* open : WindowRegistry::windows())
            open->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What the start-up bound refers to the application object, which goes now.
        CompileErrorViews::install(nullptr);
        Prompter::menuBarSource = nullptr;
        MenuBar::setApplication(previousBar_);
        app.reset();
        MainWin::MainWinOpen = false;
        PreferencesFile::location().Delete();
    }

    // Chooses the menu command as the menu bar does, once it is enabled.
    static void choose(const QString& name, int index = -1)
    {
        MenuItem* item = MenuBar::application()->find(name, index);
        ASSERT_NE(item, nullptr) << name.toStdString();
        MenuHandlers::EnableMenuItems();
        ASSERT_TRUE(item->Enabled()) << name.toStdString();
        item->action()->trigger();
    }

    // The card window's open palettes, in their order.
    static QList<Window*> openPalettes(MainWin* card)
    {
        QList<Window*> open;
        for (Palettes::Kind kind : Palettes::Order) {
            if (Window* palette = card->palettes().existing(kind))
                open << palette;
        }
        return open;
    }

    // Saves the project under the name in the folder and opens it with File >
    // Open beside the splash window, which it then leaves; the card editor
    // window once shown.
    static MainWin* openSaved(const Project& project, const QString& path)
    {
        BinaryStream stream;
        ProjectWriter::WriteRaw(stream, project);
        const FolderItem file(path);
        EXPECT_TRUE(file.writeAll(stream.data()));
        EXPECT_TRUE(eventually([] { return existingWindow<SplashWindow>() != nullptr; }));
        ScriptedDialogs::instance().answerFile(file);
        choose(QStringLiteral("FileOpen"));
        EXPECT_TRUE(eventually([] { return existingWindow<MainWin>() && existingWindow<MainWin>()->isVisible(); }));
        if (SplashWindow* splash = existingWindow<SplashWindow>())
            splash->close();
        EXPECT_TRUE(eventually([] { return !existingWindow<SplashWindow>(); }));
        return existingWindow<MainWin>();
    }

    std::unique_ptr<App> app;

private:
    MenuBar* previousBar_;
};
