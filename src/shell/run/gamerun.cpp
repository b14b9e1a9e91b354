#include "editor/document/editorsettings.h"
#include "shell/run/gamerun.h"

#include "editor/card/mainwin.h"
#include "editor/card/palettes.h"
#include "framework/cursorservices.h"
#include "framework/dialogtools.h"
#include "framework/framework.h"
#include "framework/menubar.h"
#include "framework/prompter.h"
#include "framework/windowregistry.h"
#include "player/game/gamewindow.h"
#include "script/compiledtables.h"

#include <QApplication>

QList<QPointer<Window>> GameRun::windowOrder_;
std::optional<bool> GameRun::quitOnLastWindowClosed_;

const QList<QPointer<Window>>& GameRun::WindowOrder()
{
    return windowOrder_;
}

bool GameRun::Running()
{
    const GameWindow* game = GameWindow::Existing();
    return game && game->session().state.Running;
}

GameWindow* GameRun::RunGame(MainWin& editor, int32_t card, std::shared_ptr<CompiledTables> program,
                             ScriptExecutor* executor, const Wiring& wiring)
{
    CursorServices::ModalScope noWaitCursor;

    // The order as the run starts (yields may let activations reorder the
    // live list); palettes come back through their open flags, not this list.
    windowOrder_.clear();
    const QList<Window*> frontToBack = WindowRegistry::windows();
    for (Window* window : frontToBack) {
        if (!editor.palettes().isPalette(window))
            windowOrder_.append(window);
        Framework::yield();
    }
    // Hidden editor windows must not end the program while the game runs.
    if (!quitOnLastWindowClosed_)
        quitOnLastWindowClosed_ = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    for (int pass = 0; pass < 2; ++pass) {
        const QList<Window*> windows = WindowRegistry::windows();
        for (Window* window : windows) {
            window->hide();
            Framework::yield();
        }
    }


    GameSetup setup;
    setup.project = editor.project();
    setup.program = std::move(program);
    setup.gameName = editor.MyDocument().isNull() ? QStringLiteral("Untitled") : editor.MyDocument().Name();
    setup.showVariables = editor.settings().showvars;
    GameWindow* game = GameWindow::Fetch(setup);
    GameSession& session = game->session();
    QObject::connect(&session, &GameSession::runEnded, &session, [editor = QPointer<MainWin>(&editor)](bool restore) {
        if (restore)
            RestoreEditorWindows(editor);
    });
    // While the game runs, a prompt carries the game's command keys.
    Prompter::menuBarSource = [running = QPointer<GameWindow>(game)]() -> MenuBar* {
        return running && running->session().state.Running ? running->PromptMenuBar() : MenuBar::application();
    };
    if (wiring)
        wiring(session);
    return game->Start(card, executor) ? game : nullptr;
}

void GameRun::RestoreEditorWindows(MainWin* editor)
{
    if (editor)
        editor->setActivating(true);
    for (qsizetype n = windowOrder_.size() - 1; n >= 0; --n) {
        if (Window* window = windowOrder_[n]) {
            window->show();
            window->raise();
            window->activateWindow();
        }
        Framework::yield();
    }
    if (editor && DialogTools::GetFrontNonFloating() == editor)
        editor->ShowPalettes();
    if (editor)
        editor->setActivating(false);
    windowOrder_.clear();
    if (quitOnLastWindowClosed_) {
        QApplication::setQuitOnLastWindowClosed(*quitOnLastWindowClosed_);
        quitOnLastWindowClosed_.reset();
    }
}
