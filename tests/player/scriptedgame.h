#pragma once

// A compiled project run in a real game window by its own interpreter.
#include "framework/playback/soundplayer.h"
#include "framework/core/timer.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "player/game/gamewindow.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "script/tables/scriptvariables.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/silentsoundplayer.h"
#include "support/openwindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Event numbers of the global and card scripts.
constexpr int kOpenGame = 0;
constexpr int kCloseGame = 1;
constexpr int kOpenCard = 0;
constexpr int kCloseCard = 1;

// Keeps the run's variables as the run ends with the editor asked back: the
// window goes with them.
class SnapshotRestore {
public:
    void RestoreEditorWindows()
    {
        ++restored;
        if (window)
            variables = window->session().state.Variables;
        // As the editor's windows come back: with yields.
        if (yields)
            QCoreApplication::processEvents();
    }
    QPointer<GameWindow> window;
    bool yields = false;
    ScriptVariables variables;
    int restored = 0;
};

class ScriptedGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
        project->Settings.WindowSize = 1;
        for (int i = 0; i < 3; ++i) {
            auto card = std::make_shared<QVCard>();
            card->BGColor = QColor(255, 255, 255);
            project->Cards.append(card);
        }
        project->Settings.numcards = project->Cards.count();
    }

    void TearDown() override
    {
        if (GameWindow* open = existingWindow<GameWindow>()) {
            open->session().state.Running = false;
            delete open;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SoundPlayer::setFactory({});
    }

    static QByteArray lines(std::initializer_list<const char*> texts)
    {
        QByteArray text;
        for (const char* line : texts)
            text += (text.isEmpty() ? "" : "\r") + QByteArray(line);
        return text;
    }

    void cardScript(int card, int event, QByteArray script) { project->Cards[card]->Scripts[size_t(event)] = std::move(script); }
    void globalScript(int event, QByteArray script) { project->GlobalScripts[size_t(event)] = std::move(script); }

    // Compiles the project with line numbers and starts a run at card 1;
    // prepare sees the window before its first card.
    GameWindow* start(const std::function<void(GameWindow&)>& prepare = {})
    {
        auto tables = std::make_shared<CompiledTables>();
        CompileOptions options;
        options.keepLineNumbers = true;
        ProjectCompiler compiler;
        CompileProgress noProgress;
        const CompileOutcome outcome = compiler.CompileScripts(*project, *tables, options, noProgress);
        EXPECT_TRUE(outcome.compiled);
        program = tables;
        GameSetup setup;
        setup.project = project;
        setup.program = tables;
        // The window as it opens: a run may end before Start returns.
        restore.window = Window::make<GameWindow>(setup);
        QObject::connect(&restore.window->session(), &GameSession::runEnded, [this](bool editorBack) {
            if (editorBack)
                restore.RestoreEditorWindows();
        });
        if (prepare)
            prepare(*restore.window);
        GameWindow* opened = restore.window;
        window = opened->Start(1) ? opened : nullptr;
        return window;
    }

    // A variable of the running game, or of the last run once it has ended.
    double number(const char* name) const
    {
        const ScriptVariables& values = window ? window->session().state.Variables : restore.variables;
        return values.NumberVariables.at(index(program->NumVarNames(), name));
    }
    QByteArray text(const char* name) const
    {
        const ScriptVariables& values = window ? window->session().state.Variables : restore.variables;
        return values.StringVariables.at(index(program->StrVarNames(), name));
    }

    // Waits until the run has ended and its window is gone.
    [[nodiscard]] bool ended()
    {
        return eventually([&] { return window.isNull(); });
    }

    ProjectPtr project = std::make_shared<Project>();
    std::shared_ptr<CompiledTables> program;
    SnapshotRestore restore;
    QPointer<GameWindow> window;

private:
    static size_t index(const std::vector<QByteArray>& names, const char* name)
    {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        ADD_FAILURE() << "no variable " << name;
        return SIZE_MAX;
    }
};
