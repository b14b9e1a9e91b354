/*
 * Sets up and takes down everything a media palette test needs. The constructor replaces the
 * screen size, sound player and track chooser, which are shared by the whole program, and the
 * destructor closes the windows and resets settings and hooks. A test builds a project with
 * project() and sound(), passes it to open(), and then works on the palette returned. Window and
 * palette share the fixture's one document.
 */
#pragma once

#include "editor/card/mainwin.h"
#include "editor/testeditorsettings.h"
#include "editor/freshwindow.h"
#include "framework/controls/ituneslistbox.h"
#include "framework/core/platform.h"
#include "framework/windows/windowmodule.h"
#include "framework/windows/windowslot.h"
#include "media/manager/mediamanager.h"
#include "media/sounds/qtsoundextract.h"
#include "media/sounds/qtsoundpick.h"
#include "model/project/projectdocument.h"
#include "model/project/soundextraction.h"
#include "support/scripteddialogs.h"
#include "support/silentsoundplayer.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A project window holding a project of two cards, the media palette opened
// over it, sounds that play silently and the real sound import; every window
// and the palette's remembered place are gone afterwards.
class MediaPaletteTest : public ::testing::Test {
protected:
    MediaPaletteTest()
    {
        // A fixed screen size makes the palette's default place the same on every machine.
        Platform::overrides().mainScreenSize = QSize(1280, 1024);
        testEditorSettings().MediaPos.clear();
        testEditorSettings().PropPos.clear();
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
        // Should the chooser be asked for, the test fails at once instead of waiting for someone
        // to answer a modal dialog.
        QTSoundPick::setModalRunner([](QTSoundPick&) { ADD_FAILURE() << "the track chooser was shown"; });
        QTSoundExtract::install();
    }
    ~MediaPaletteTest() override
    {
        // The palette closes before the window it lies over.
        if (MediaManager* palette = existingWindow<MediaManager>())
            palette->close();
        if (MainWin* window = existingWindow<MainWin>()) {
            // Tests leave the document changed; clearing the flag lets the window close without
            // unsaved work.
            window->document().setChanged(false);
            window->close();
        }
        // Runs the posted deletions while document still exists, since members are destroyed only
        // after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWin::MainWinOpen = false;
        testEditorSettings().mediaopen = false;
        testEditorSettings().MediaPos.clear();
        testEditorSettings().PropPos.clear();
        SoundExtraction::setExtractor({});
        SoundPlayer::setFactory({});
    }

    // Opens the project in a fresh card editor window, then the palette.
    MediaManager* open(ProjectPtr project)
    {
        // A test may call open() more than once, so the window of the call before is closed first.
        if (MainWin* old = existingWindow<MainWin>()) {
            old->document().setChanged(false);
            old->close();
        }
        MainWin* window = openWindow<MainWin>(testEditorSettings());
        window->setDocument(document);
        window->setProject(std::move(project));
        window->PrepSize();
        // The card editor window is told of the palette as the shell tells it.
        window->palettes().setMedia([] { return existingWindow<MediaManager>(); });
        window->GoToCard(1);
        window->SetAltered(false);
        return openPalette();
    }

    static ProjectPtr project(int cards = 2)
    {
        auto made = std::make_shared<Project>();
        made->Settings.CreatorCode = QStringLiteral("QVqv");
        made->Settings.numcards = cards;
        made->Settings.begincard = 1;
        made->Settings.WindowSize = 1;
        for (int i = 1; i <= cards; ++i)
            made->Cards.append(std::make_shared<QVCard>());
        return made;
    }

    // For a QuickTime sound the data is a header of 10 bytes plus filler: 1023 bytes are 10 +
    // 1013. Below 10 the header stays whole, so the data is then longer than asked. Other sounds
    // get exactly the given number of filler bytes.
    static QVSoundPtr sound(const char* name, qsizetype bytes, bool quickTime = true)
    {
        auto made = std::make_shared<QVSound>();
        made->name = name;
        made->data = QByteArray::fromHex("00000020667479707174") + QByteArray(bytes > 10 ? bytes - 10 : 0, 'x');
        made->isQuickTimeSound = quickTime;
        if (!quickTime)
            made->data = QByteArray(bytes, 's');
        return made;
    }

    // The names in the first column, from top to bottom as listed.
    static QStringList rows(const MediaManager& palette)
    {
        QStringList names;
        for (int i = 0; i < palette.ListBox1->topLevelItemCount(); ++i)
            names << palette.ListBox1->topLevelItem(i)->text(0);
        return names;
    }

    static void select(MediaManager& palette, int row)
    {
        palette.ListBox1->setCurrentItem(palette.ListBox1->topLevelItem(row));
    }

    // Needs the window made by open(), as the pointer is dereferenced unchecked.
    static MainWin& editor() { return *existingWindow<MainWin>(); }
    ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

    // Declared before palette_, so the document is destroyed after it.
    ProjectDocument document;
    WindowSlot<MediaManager> palette_;
    // The open palette, or one made over the document, opened and shown.
    MediaManager* openPalette() { return palette_.open(document, testEditorSettings(), std::function<QRect()>()); }
    // Removed with its files when the test ends.
    QTemporaryDir folder;
};
