// The end of a run: the closing scripts, the run's windows closing, the
// editor coming back; and the scripting-exception dialog.
#include "player/gamewindow.h"

#include "framework/cursorservices.h"
#include "framework/dialogtools.h"
#include "framework/movieplayer.h"
#include "framework/timer.h"
#include "player/desktopshield.h"
#include "player/editorrestore.h"
#include "player/faultyscript.h"
#include "player/textwindow.h"
#include "player/variableswindow.h"


namespace {

constexpr int kCloseGame = 1;
constexpr int kCloseCard = 1;

const QString kDebugScript = QStringLiteral("Debug Script");
const QString kRestartGame = QStringLiteral("Restart Game");

} // namespace

void GameWindow::CloseUpGame(bool restore)
{
    // A QUIT or another end asked for while the closing scripts run ends
    // nothing twice: the scripts run once per run.
    if (closingUp_)
        return;
    closingUp_ = true;
    // The editor's windows come back with yields, after this window's close.
    const Hold hold(*this);
    const CursorServices::ModalScope waitCursorOff;
    if (state.Running) {
        const QVCardPtr shown = CurrentCard();
        ExecuteScript(shown ? shown->CompiledScripts[kCloseCard] : 0,
                      CardLocation(state.card, kCloseCard), nullptr);
        ExecuteScript(GlobalScript(kCloseGame), GlobalLocation(kCloseGame), nullptr);
    }
    if (TheMovie) {
        TheMovie->Stop();
        TheMovie->CloseMovie();
    }
    state.Running = false;
    // Every frame of this run stops, whatever starts next.
    ++state.RunGeneration;
    MasterTimer->setMode(Timer::Mode::Off);
    ScriptTimer->setMode(Timer::Mode::Off);
    // Deleted later by the close, never under the handler that ended the run.
    close();
    if (setup_.project->Settings.HideDesk) {
        if (DesktopShield* shield = DesktopShield::Existing())
            shield->close();
    }
    if (TextWindow* text = TextWindow::Existing())
        text->close();
    if (state.VarWinOpen) {
        if (VariablesWindow* viewer = VariablesWindow::Existing())
            viewer->close();
    }
    if (restore) {
        if (EditorRestore* editor = EditorRestore::current())
            editor->RestoreEditorWindows();
    }
}

void GameWindow::ShowError(const RunLocation& location, int32_t line, const QString& message)
{
    const Hold hold(*this);
    const CursorServices::ModalScope waitCursorOff;
    state.Running = false;
    MasterTimer->setMode(Timer::Mode::Off);
    MasterTimer->setPeriod(0);
    state.TimerScript = 0;
    const QString choice = DialogTools::QuickMessageDialog(
        1, QStringLiteral("Scripting Exception"),
        QStringLiteral("Event: %1, Line %2\rError: %3").arg(location.text()).arg(line).arg(message), kDebugScript,
        kRestartGame, QString(), true);
    if (choice == kDebugScript) {
        // A copy: the location may live in the state of the run that ends here.
        const RunLocation script = location;
        CloseUpGame(true);
        FaultyScript::Show(script, line, message);
        return;
    }
    const int32_t startCard = setup_.project->Settings.begincard;
    CloseUpGame(false);
    RestartLater(startCard);
}
