#include "player/game/gamesession.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/core/modalloop.h"
#include "framework/playback/soundplayer.h"
#include "player/game/gamewindow.h"
#include "player/interpreter/scriptexecutor.h"
#include "player/interpreter/scriptinterpreter.h"
#include "player/game/variableswindow.h"
#include "script/tables/compiledtables.h"

#include <QScopeGuard>
#include <utility>

namespace {

constexpr int kCloseGame = 1;
constexpr int kCloseCard = 1;

const QString kDebugScript = QStringLiteral("Debug Script");
const QString kQuit = QStringLiteral("Quit");
const QString kRestartGame = QStringLiteral("Restart Game");

bool sameName(const QByteArray& one, const QByteArray& other)
{
    return QString::fromUtf8(one).compare(QString::fromUtf8(other), Qt::CaseInsensitive) == 0;
}

void showProblems(const QList<ProblemReport>& problems)
{
    for (const ProblemReport& problem : problems)
        DialogTools::Show(problem);
}

} // namespace

GameSession::GameSession(const GameSetup& setup, GameWindow& window)
    : setup_(setup), window_(window), cancelKey_([this] { RequestCancel(); })
{
    if (!setup_.project)
        setup_.project = std::make_shared<Project>();
    Cards = setup_.project->Cards;
    Sounds = setup_.project->Sounds;
    Sprites = setup_.project->Sprites;
    state.Network.RunScripts = [this](int32_t event) { RunSocketScripts(event); };
    SoundPlayer::prepare();
}

GameSession::~GameSession() = default;

GameSession::Hold::Hold(GameSession& session) : window_(&session.window_) {}

void GameSession::WindowClosing()
{
    state.Network.CloseAll();
    StopSound(nullptr);
    if (state.Running)
        CloseUpGame(true);
}

void GameSession::MakeInterpreter()
{
    if (!interpreter_ && setup_.program)
        interpreter_ = std::make_unique<ScriptInterpreter>(*setup_.program, setup_.project->Methods, state, *this, window_);
}

ScriptResult GameSession::ExecuteScript(uint32_t script, const RunLocation& location, VXGLGraphics* graphics)
{
    ScriptExecutor* runner = executor_ ? executor_ : interpreter_.get();
    if (!runner)
        return {};
    const Hold hold(*this);
    return runner->ExecuteScript(script, location, graphics);
}

uint32_t GameSession::GlobalScript(int event) const
{
    if (!setup_.program || event < 0 || event >= CompiledTables::GlobalScriptCount)
        return 0;
    return setup_.program->CompiledGlobalScripts()[size_t(event)];
}

QVCardPtr GameSession::CurrentCard() const
{
    if (state.card < 1 || state.card > Cards.count())
        return nullptr;
    return Cards[state.card];
}

void GameSession::RunSocketScripts(int32_t event)
{
    const QVCardPtr shown = CurrentCard();
    ExecuteScript(shown ? shown->CompiledScripts[size_t(event)] : 0, GameWindow::CardLocation(state.card, event),
                  nullptr);
    // The global script runs whether or not the game still runs; the
    // interpreter runs nothing once it has stopped.
    ExecuteScript(GlobalScript(event), GameWindow::GlobalLocation(event), nullptr);
}

void GameSession::CloseUpGame(bool restore)
{
    // A QUIT or another end asked for while the closing scripts run ends
    // nothing twice: the scripts run once per run.
    if (closingUp_)
        return;
    closingUp_ = true;
    // The editor's windows come back with yields, after the window's close.
    const Hold hold(*this);
    const CursorServices::ModalScope waitCursorOff;
    if (state.Running) {
        const QVCardPtr shown = CurrentCard();
        ExecuteScript(shown ? shown->CompiledScripts[kCloseCard] : 0,
                      GameWindow::CardLocation(state.card, kCloseCard), nullptr);
        ExecuteScript(GlobalScript(kCloseGame), GameWindow::GlobalLocation(kCloseGame), nullptr);
    }
    window_.StopMovie();
    state.Running = false;
    // Every frame of this run stops, whatever starts next.
    ++state.RunGeneration;
    window_.StopTimers();
    // Deleted later by the close, never under the handler that ended the run.
    window_.CloseRunWindows();
    emit runEnded(restore);
}

void GameSession::ShowError(const RunLocation& location, int32_t line, const QString& message)
{
    const Hold hold(*this);
    const CursorServices::ModalScope waitCursorOff;
    state.Running = false;
    window_.StopMasterTimer();
    state.TimerScript = 0;
    // A built game has no script editor to debug in: its player may quit instead.
    const QString stop = setup_.standalone ? kQuit : kDebugScript;
    const QString choice = DialogTools::QuickMessageDialog(
        1, QStringLiteral("Scripting Exception"),
        QStringLiteral("Event: %1, Line %2\rError: %3").arg(location.text()).arg(line).arg(message), stop,
        kRestartGame, QString(), true);
    if (choice == stop) {
        // A copy: the location may live in the state of the run that ends here.
        const RunLocation script = location;
        endsForDebugScript_ = !setup_.standalone;
        CloseUpGame(true);
        if (setup_.standalone)
            emit quitAfterError();
        else
            emit debugScriptRequested(script, line, message);
        return;
    }
    const int32_t startCard = setup_.project->Settings.begincard;
    CloseUpGame(false);
    emit restartRequested(startCard);
}

void GameSession::RestartGame()
{
    const Hold hold(*this);
    const int32_t startCard = setup_.project->Settings.begincard;
    const bool viewerOpen = state.VarWinOpen;
    window_.close();
    if (viewerOpen) {
        if (VariablesWindow* viewer = window_.Viewer())
            viewer->close();
    }
    emit restartRequested(startCard);
}

int32_t GameSession::SoundCount() const
{
    return Sounds.count();
}

QVSoundPtr GameSession::GetSound(const QByteArray& name) const
{
    try {
        // The count is read again at every pass: a yield may change the game.
        for (int32_t i = 1; i <= SoundCount(); ++i) {
            const QVSoundPtr sound = Sounds[i];
            if (sound && sameName(sound->name, name))
                return sound;
            Framework::yield();
        }
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.GetSound"));
    }
    return nullptr;
}

void GameSession::PlaySound(const QByteArray& name, bool wait, const RunLocation& askedBy)
{
    const Hold hold(*this);
    CursorServices::ModalScope noWaitCursor;
    try {
        const QVSoundPtr sound = GetSound(name);
        if (!sound) {
            // A card's or button's own sound is reported where it belongs.
            const bool fromScript = askedBy.isEmpty();
            ShowError(fromScript ? state.ScriptLocation : askedBy, fromScript ? state.CurrentLineNumber : 0,
                      QStringLiteral("Sound \"%1\" can't be found.").arg(QString::fromUtf8(name)));
            return;
        }
        sound->Stop();
        showProblems(sound->Play());
        LastSound = sound;
        // Sleeps a tick at a time, or until an event: the end of the sound
        // is seen through the event loop.
        while (wait && state.Running && sound->IsPlaying())
            WaitUntil(Framework::ticks() + 1);
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.PlaySound"));
    }
}

void GameSession::PlaySound(const QByteArray& name)
{
    PlaySound(name, false);
}

void GameSession::LoopSound(const QVSoundPtr& sound)
{
    try {
        const QVSoundPtr chosen = sound ? sound : LastSound;
        if (!chosen)
            return;
        chosen->Stop();
        showProblems(chosen->PlayLooping());
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.LoopSound"));
    }
}

void GameSession::StopSound(const QVSoundPtr& sound)
{
    if (sound) {
        sound->Stop();
        return;
    }
    for (int32_t i = 1; i <= SoundCount(); ++i) {
        if (const QVSoundPtr each = Sounds[i])
            each->Stop();
        Framework::yield();
    }
}

bool GameSession::IsSoundPlaying(const QVSoundPtr& sound) const
{
    if (sound)
        return sound->IsPlaying();
    for (int32_t i = 1; i <= SoundCount(); ++i) {
        const QVSoundPtr each = Sounds[i];
        if (each && each->IsPlaying())
            return true;
        Framework::yield();
    }
    return false;
}

bool GameSession::IsSoundPlaying()
{
    return IsSoundPlaying(nullptr);
}

bool GameSession::SoundIsPlaying(const QVSoundPtr& sound)
{
    return IsSoundPlaying(sound);
}

int32_t GameSession::SpriteCount() const
{
    return Sprites.count();
}

QVSpritePtr GameSession::GetSprite(const QByteArray& name) const
{
    for (int32_t i = 1; i <= SpriteCount(); ++i) {
        const QVSpritePtr sprite = Sprites[i];
        if (sprite && sameName(sprite->Name, name))
            return sprite;
        Framework::yield();
    }
    return nullptr;
}

FolderItem GameSession::SpecialGetFolderItem(const QString& path) const
{
    return state.Files.Resolve(RootFolder, path);
}

FolderItem GameSession::ScriptFolder() const
{
    return RootFolder;
}

int32_t GameSession::CardCount() const
{
    return Cards.count();
}

void GameSession::RequestCancel()
{
    if (!state.Running)
        return;
    cancelRequested_ = true;
    ModalLoop::closeAll();
}

bool GameSession::CancelRequested()
{
    // One request ends the game once.
    return std::exchange(cancelRequested_, false);
}

int32_t GameSession::Ticks()
{
    return Framework::ticks();
}

void GameSession::Yield()
{
    const Hold hold(*this);
    Framework::yieldWithInput();
}

void GameSession::WaitUntil(int32_t tick)
{
    const Hold hold(*this);
    Framework::waitWithInput(tick);
}

// The variables viewer fills these two when it is built; until then no row
// is ever shown.
void GameSession::UpdateRow(int32_t index, int32_t kind)
{
    if (!state.VarWinOpen)
        return;
    if (VariablesWindow* viewer = window_.Viewer())
        viewer->UpdateRow(index, kind);
}

void GameSession::DeleteAllRows()
{
    if (!state.VarWinOpen)
        return;
    if (VariablesWindow* viewer = window_.Viewer())
        viewer->DeleteAllRows();
}

void GameSession::ChangeCard(int32_t n)
{
    const Hold hold(*this);
    const CursorServices::ModalScope waitCursorOff;
    if (n > Cards.count() || n < 1) {
        DialogTools::Fatal(QStringLiteral("Invalid card passed to GameWindow.ChangeCard: ") + QString::number(n));
        CloseUpGame(true);
        return;
    }
    // A change asked for by the old card's Close Card script: the change
    // under way goes to that card instead.
    if (closingCard_) {
        pendingCard_ = n;
        return;
    }

    window_.LeaveCard();
    const QVCardPtr old = CurrentCard();
    if (old) {
        state.RecentCard = state.card;
        pendingCard_ = n;
        {
            closingCard_ = true;
            const auto reset = qScopeGuard([this] { closingCard_ = false; });
            ExecuteScript(old->CompiledScripts[kCloseCard], GameWindow::CardLocation(state.card, kCloseCard), nullptr);
        }
        if (!state.Running)
            return;
        n = pendingCard_;
    }
    state.card = n;
    window_.ShowCard(!old);
}
