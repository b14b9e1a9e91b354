#pragma once

#include "framework/playback/soundplayer.h"
#include "gl/vxglgraphics.h"
#include "player/game/desktopshield.h"
#include "player/game/gameabout.h"
#include "player/game/gamewindow.h"
#include "player/interpreter/scriptexecutor.h"
#include "player/game/textwindow.h"
#include "player/game/variableswindow.h"
#include "script/tables/compiledtables.h"
#include "support/scripteddialogs.h"
#include "support/eventually.h"
#include "support/silentsoundplayer.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The calls that are not Paint scripts: Qt repaints the canvas on its own too.
inline QStringList withoutPaints(const QStringList& calls)
{
    QStringList result;
    for (const QString& call : calls)
        if (!call.contains(QLatin1String("Paint Event")))
            result << call;
    return result;
}

// What each dialog showed: an alert's text, or a question's message and
// explanation as an alert shows them.
inline QStringList shownTexts()
{
    QStringList texts;
    for (const ScriptedDialogs::Shown& shown : ScriptedDialogs::instance().shown()) {
        if (shown.kind == ScriptedDialogs::Shown::Kind::Question)
            texts << shown.question.message + QStringLiteral("\n\n") + shown.question.explanation;
        else
            texts << shown.text;
    }
    return texts;
}

// Script numbers of the test game: card n's event e is 100 n + e + 1, global
// event e is 1000 + e.
inline uint32_t cardScript(int card, int event)
{
    return uint32_t(100 * card + event + 1);
}
inline uint32_t globalScript(int event)
{
    return uint32_t(1000 + event);
}

// Records every script run as its location, with " +g" when it was given
// graphics, and runs an action for a script number when the test sets one.
class RecordingExecutor : public ScriptExecutor {
public:
    ScriptResult ExecuteScript(uint32_t script, const RunLocation& location, VXGLGraphics* graphics) override
    {
        if (script == 0)
            return {};
        calls << location.text() + (graphics ? QStringLiteral(" +g") : QString());
        runs.push_back(location);
        if (auto found = actions.find(script); found != actions.end())
            found->second(graphics);
        return {};
    }
    QStringList calls;
    std::vector<RunLocation> runs;
    std::map<uint32_t, std::function<void(VXGLGraphics*)>> actions;
};

// Counts the ends of runs that ask for the editor back.
struct RecordingRestore {
    int restored = 0;
};

// A game of a few plain cards whose every script is set, run through a
// recording executor, with silent sounds.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
        setup.project = std::make_shared<Project>();
        setup.program = std::make_shared<CompiledTables>();
        setup.gameName = QStringLiteral("Untitled");
        setup.project->Settings.WindowSize = 1;
        for (int e = 0; e < CompiledTables::GlobalScriptCount; ++e)
            setup.program->CompiledGlobalScripts()[size_t(e)] = globalScript(e);
        addCards(3);
    }

    void TearDown() override
    {
        if (GameWindow* open = existingWindow<GameWindow>()) {
            open->session().state.Running = false;
            delete open;
        }
        // The run's other windows (the about box is modal).
        delete existingWindow<GameAbout>();
        delete existingWindow<TextWindow>();
        delete existingWindow<VariablesWindow>();
        delete existingWindow<DesktopShield>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SoundPlayer::setFactory({});
    }

    void addCards(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto card = std::make_shared<QVCard>();
            const int n = setup.project->Cards.count() + 1;
            for (int e = 0; e < QVCard::EventCount; ++e)
                card->CompiledScripts[size_t(e)] = cardScript(n, e);
            card->BGColor = QColor(255, 255, 255);
            setup.project->Cards.append(card);
        }
        setup.project->Settings.numcards = setup.project->Cards.count();
    }

    QVCard& cardAt(int n) { return *setup.project->Cards[n]; }

    // Builds and opens the window and starts the run as the editor does.
    GameWindow* start()
    {
        window = Window::make<GameWindow>(setup);
        QObject::connect(&window->session(), &GameSession::runEnded, [this](bool editorBack) {
            restore.restored += editorBack ? 1 : 0;
        });
        window->session().setScriptExecutor(&executor);
        window->session().state.Running = true;
        return window;
    }

    GameSetup setup;
    RecordingExecutor executor;
    RecordingRestore restore;
    GameWindow* window = nullptr;
};
