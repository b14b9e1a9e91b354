/*
 * Replaces the game window for interpreter tests: what a script does to its host ends up in public
 * fields that a test reads after the run. The interpreter calls the overridden methods; the on...
 * callbacks let a test step in during a call, for example to ask for the game's end while a script
 * runs. Errors and closing also act on the GameState shared with the interpreter, by clearing
 * Running. Sprites and sounds are found in lists the test fills.
 */
#pragma once

#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/interpreter/gamestate.h"
#include "support/fakemovieplayer.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

// A game host and screen without a window: records what the interpreter asks, keeps a
// clock that moves only when the interpreter yields, and stops the run on an
// error report as the real dialog does.
class FakeGameHost : public GameHost, public GameScreen
{
public:
    struct Error {
        QString location;
        int32_t line;
        QString message;
    };

    // The state is kept by reference and must outlive the host.
    explicit FakeGameHost(GameState& state) : m_state(state) {}

    // The report ends the run and disarms the timer, in the state as well as here, before onError
    // is called. A callback can therefore undo this, for instance by setting Running again,
    // without being overwritten.
    void ShowError(const RunLocation& location, int32_t line, const QString& message) override
    {
        errors.push_back({location.text(), line, message});
        m_state.Running = false;
        m_state.TimerScript = 0;
        timerMode = 0;
        timerPeriod = 0;
        if (onError)
            onError();
    }
    void CloseUpGame(bool restore) override
    {
        closeUps.push_back(restore);
        m_state.Running = false;
    }
    void ChangeCard(int32_t card) override { cardChanges.push_back(card); }
    int32_t CardCount() const override { return cards; }
    bool CancelRequested() override { return cancel; }
    int32_t Ticks() override { return ticks; }
    void Yield() override
    {
        // ticksPerYield is 0 by default, so the clock stands still unless a test sets it or moves
        // ticks in onYield. The limit is tested by subtraction, as adding first could overflow:
        // with 10 ticks per yield and 5 left, the clock goes to the maximum. ticksPerYield must
        // not be negative.
        ++yields;
        // The clock stops at its last tick rather than wrap.
        ticks = ticks > std::numeric_limits<int32_t>::max() - ticksPerYield ? std::numeric_limits<int32_t>::max()
                                                                          : ticks + ticksPerYield;
        if (onYield)
            onYield();
    }
    // A wait step is a yield that also notes the tick it was to sleep until.
    void WaitUntil(int32_t tick) override
    {
        // The clock is not moved to the requested tick; it advances by one yield's worth, so a
        // longer wait takes several calls, each leaving an entry.
        wakeTicks.push_back(tick);
        Yield();
    }
    // Keeps the current mode and adds it to the history. The reset in ShowError sets timerMode
    // directly and so leaves no entry.
    void SetTimerMode(int32_t mode) override { timerModes.push_back(timerMode = mode); }
    void SetTimerPeriod(int32_t milliseconds) override { timerPeriod = milliseconds; }
    int32_t WindowTop() const override { return top; }
    int32_t WindowLeft() const override { return left; }
    int32_t WindowWidth() const override { return 640; }
    int32_t WindowHeight() const override { return 480; }
    // A move is counted even when the value stays the same.
    void SetWindowTop(int32_t value) override { top = value, ++moves; }
    void SetWindowLeft(int32_t value) override { left = value, ++moves; }
    QString WindowTitle() const override { return title; }
    void SetWindowTitle(const QString& value) override { title = value; }
    int32_t MouseX() const override { return 0; }
    int32_t MouseY() const override { return 0; }
    bool IsSoundPlaying() override { return false; }
    void RefreshCanvas() override { ++refreshes; }
    void UpdateRow(int32_t index, int32_t kind) override { rows.push_back({index, kind}); }
    void DeleteAllRows() override { ++rowClears; }
    FolderItem ScriptFolder() const override { return root; }

    // Sprites, sounds, the movie and files.
    QVSpritePtr GetSprite(const QByteArray& name) const override
    {
        // Names are UTF-8 and compared without regard to case; of two that match, the one listed
        // first wins.
        for (const QVSpritePtr& sprite : librarySprites)
            if (QString::fromUtf8(sprite->Name).compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                return sprite;
        return nullptr;
    }
    QVSoundPtr GetSound(const QByteArray& name) const override
    {
        for (const QVSoundPtr& sound : sounds)
            if (QString::fromUtf8(sound->name).compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
                return sound;
        return nullptr;
    }
    void PlaySound(const QByteArray& name) override
    {
        const QVSoundPtr sound = GetSound(name);
        if (!sound) {
            // An unknown name takes the same path as a run-time error, so it also stops the run,
            // and neither lastSound nor the playing list changes.
            ShowError(m_state.ScriptLocation, m_state.CurrentLineNumber,
                      QStringLiteral("Sound \"%1\" can't be found.").arg(QString::fromUtf8(name)));
            return;
        }
        // Notes the name as stored in the list, not in the script's spelling.
        soundCalls << QStringLiteral("play ") + QString::fromUtf8(sound->name);
        lastSound = sound;
        // Playing replaces what was playing, whereas LoopSound adds to it.
        playing = {sound};
    }
    void LoopSound(const QVSoundPtr& sound) override
    {
        // Null stands for the sound last started by PlaySound; if there was none, nothing is
        // recorded.
        const QVSoundPtr chosen = sound ? sound : lastSound;
        if (!chosen)
            return;
        soundCalls << QStringLiteral("loop ") + QString::fromUtf8(chosen->name);
        playing.push_back(chosen);
    }
    void StopSound(const QVSoundPtr& sound) override
    {
        soundCalls << (sound ? QStringLiteral("stop ") + QString::fromUtf8(sound->name) : QStringLiteral("stop all"));
        // Null clears the whole list. lastSound stays, so a later LoopSound with null can still
        // find it.
        std::erase_if(playing, [&](const QVSoundPtr& each) { return !sound || each == sound; });
    }
    bool SoundIsPlaying(const QVSoundPtr& sound) override
    {
        // Null asks whether anything is playing. Sounds do not end by themselves here: they stay
        // listed until stopped or replaced by PlaySound.
        return sound ? std::find(playing.begin(), playing.end(), sound) != playing.end() : !playing.empty();
    }
    MoviePlayer& Movie() override { return movie; }

    // Text field, buttons, about box, text window and files: each call
    // recorded as one line of text.
    void ClearField() override { calls << QStringLiteral("ClearField"); }
    void FieldMoveToEnd() override { calls << QStringLiteral("FieldMoveToEnd"); }
    void FieldInsert(const QString& text) override { calls << QStringLiteral("FieldInsert ") + text; }
    void SetFieldColor(const QColor& colour) override { calls << QStringLiteral("SetFieldColor ") + colour.name(); }
    void SetFieldFont(const QString& font) override { calls << QStringLiteral("SetFieldFont ") + font; }
    void SetFieldSize(float points) override { calls << QStringLiteral("SetFieldSize %1").arg(points); }
    void SetFieldStyle(FieldStyle style, bool on) override
    {
        // The style appears as its enum number and the switch as 1 or 0, so an expected line
        // changes if the enum is reordered.
        calls << QStringLiteral("SetFieldStyle %1 %2").arg(int(style)).arg(on);
    }
    void OpenInput() override { calls << QStringLiteral("OpenInput"); }
    int32_t CardButtonCount() const override { return buttons; }
    void PushButton(int32_t button) override
    {
        // Recorded before the callback, so calls that the button's script makes come after this
        // line.
        calls << QStringLiteral("PushButton %1").arg(button);
        if (onPush)
            onPush(button);
    }
    void SetButtonCaption(int32_t button, const QString& caption) override
    {
        // The caption is filled in last, so a %1 inside it stays as it is.
        calls << QStringLiteral("SetButtonCaption %1 %2").arg(button).arg(caption);
    }
    void SetButtonFlag(int32_t button, ButtonFlag flag, bool on) override
    {
        calls << QStringLiteral("SetButtonFlag %1 %2 %3").arg(button).arg(int(flag)).arg(on);
    }
    void AboutWindow() override { calls << QStringLiteral("AboutWindow"); }
    void SetTextWindow(const QString& title, const QString& text) override
    {
        // Both values go into one arg() call; chained calls would put the text into a %2 found in
        // the title.
        calls << QStringLiteral("SetTextWindow %1 %2").arg(title, text);
    }
    void SetTextWindowSize(int32_t width, int32_t height) override
    {
        calls << QStringLiteral("SetTextWindowSize %1 %2").arg(width).arg(height);
    }
    void CenterTextWindow() override { calls << QStringLiteral("CenterTextWindow"); }

    std::vector<Error> errors;
    // Runs at the end of ShowError, when the run is already marked as stopped.
    std::function<void()> onError; // after a report, as the author's choice
    std::vector<bool> closeUps;
    std::vector<int32_t> cardChanges;
    int32_t cards = 5;
    // Read whenever the interpreter asks for a cancel request; it stays set until a test clears
    // it.
    bool cancel = false;
    int32_t ticks = 1000;
    int32_t ticksPerYield = 0;
    int yields = 0;
    std::vector<int32_t> wakeTicks;
    std::function<void()> onYield;
    int32_t timerMode = 0;
    int32_t timerPeriod = 0;
    std::vector<int32_t> timerModes;
    int32_t top = 40;
    int32_t left = 60;
    int moves = 0;
    QString title;
    int refreshes = 0;
    std::vector<std::pair<int32_t, int32_t>> rows;
    int rowClears = 0;
    std::vector<QVSpritePtr> librarySprites;
    std::vector<QVSoundPtr> sounds;
    QVSoundPtr lastSound;
    std::vector<QVSoundPtr> playing;
    QStringList soundCalls;
    FakeMoviePlayer movie;
    // Script files.
    FolderItem root;
    // One entry per call in the order made, so a test can compare a whole sequence at once.
    QStringList calls;
    int32_t buttons = 4;
    std::function<void(int32_t)> onPush;

private:
    GameState& m_state;
};
