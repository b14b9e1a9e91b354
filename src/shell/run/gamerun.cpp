#include "editor/document/editorsettings.h"
#include "shell/run/gamerun.h"

#include "editor/card/mainwin.h"
#include "editor/card/palettes.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/windowregistry.h"
#include "player/game/gamewindow.h"
#include "script/tables/compiledtables.h"

#include <QApplication>
#include <utility>

GameWindow* GameRun::window() const
{
    return window_;
}

bool GameRun::running() const
{
    return window_ && window_->session().state.Running;
}

GameWindow* GameRun::RunGame(MainWin& editor, int32_t card, std::shared_ptr<CompiledTables> program,
                             ScriptExecutor* executor)
{
    CursorServices::ModalScope noWaitCursor;

    // The order as the run starts (yields may let activations reorder the
    // live list); palettes come back through their open flags, not this list.
    windowOrder_.clear();
    QList<Window*> frontToBack;
    for (const QPointer<Window>& window : std::exchange(restartOrder_, {})) {
        if (window && !window->closed())
            frontToBack.append(window);
    }
    for (Window* window : WindowRegistry::windows()) {
        if (!frontToBack.contains(window))
            frontToBack.append(window);
    }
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
    // The run's window while it is still open, else a new one (hidden; the
    // first card shows it).
    GameWindow* game = window_ && !window_->closed() ? window_.data() : Window::make<GameWindow>(setup);
    follow(*game, &editor);
    return game->Start(card, executor) ? game : nullptr;
}

void GameRun::follow(GameWindow& game, MainWin* editor)
{
    // A window taken again keeps one set of connections.
    if (window_)
        disconnect(&window_->session(), nullptr, this, nullptr);
    window_ = &game;
    GameSession& session = game.session();
    connect(&session, &GameSession::runEnded, this,
            [this, editor = QPointer<MainWin>(editor), session = QPointer<GameSession>(&session)](bool restore) {
        // The script that Debug Script opens next takes the activation: one
        // asked here too might be handed out after it by a window manager.
        if (restore)
            RestoreEditorWindows(editor, !(session && session->endsForDebugScript()));
        emit ended(restore);
    });
    connect(&session, &GameSession::restartRequested, this, [this, ending = &game](int32_t startCard) {
        // Asked again while one waits (a held key's repeats): one restart.
        if (pendingRestart_)
            return;
        // Still hidden, or just shown again.
        restartOrder_ = windowOrder_.isEmpty() ? restoredOrder_ : windowOrder_;
        pendingRestart_ = startCard;
        // Every code of the run holds its window, its closing scripts too:
        // once the window is gone, none of it is left on the stack.
        restartAfter_ = ending;
        connect(ending, &QObject::destroyed, this, &GameRun::startPendingRestart, Qt::QueuedConnection);
    });
    connect(&session, &GameSession::debugScriptRequested, this, &GameRun::debugScript);
    emit started();
}

void GameRun::startPendingRestart()
{
    // Dropped meanwhile, or asked again by a later run still closing.
    if (!pendingRestart_ || restartAfter_)
        return;
    emit restart(*std::exchange(pendingRestart_, std::nullopt));
}

void GameRun::RestoreEditorWindows(MainWin* editor, bool activateFront)
{
    if (editor)
        editor->setActivating(true);
    // Raised back to front; only the front window is activated: an activation
    // of another, reported by the window system after the later ones were
    // shown, would put it in front in the window list.
    Window* front = nullptr;
    for (qsizetype n = windowOrder_.size() - 1; n >= 0; --n) {
        if (Window* window = windowOrder_[n]) {
            window->show();
            window->raise();
            front = window;
        }
        Framework::yield();
    }
    if (front && activateFront)
        front->activateWindow();
    if (editor && DialogTools::GetFrontNonFloating() == editor)
        editor->ShowPalettes();
    if (editor)
        editor->setActivating(false);
    restoredOrder_ = std::exchange(windowOrder_, {});
    if (quitOnLastWindowClosed_) {
        QApplication::setQuitOnLastWindowClosed(*quitOnLastWindowClosed_);
        quitOnLastWindowClosed_.reset();
    }
}
