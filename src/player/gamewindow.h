#pragma once

#include "framework/folderitem.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "model/onebasedlist.h"
#include "model/qvcard.h"
#include "model/qvclickarea.h"
#include "model/qvsound.h"
#include "model/qvsprite.h"
#include "player/gamesetup.h"
#include "player/gamestate.h"
#include "player/scriptresult.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QPainter;
class QPushButton;
class ScriptExecutor;
class SelectAllArea;
class Timer;
class VXGLCanvas;
class VXGLGraphics;
class VXGLPicture;

// The window a game runs in, and the holder of the running game's state: the
// card shown, the game's cards, sounds and sprites (the project's own
// objects), the live sprites, the timers and the flags that order drawing and
// card changes. Its controls lie on one content area whose coordinates are
// the window coordinates of the game; a menu bar, when installed, sits above
// it. One instance exists per run; closing it deletes it later, never under
// its own handlers.
class GameWindow : public Window {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 8;
    static constexpr int DesignWidth = 550;
    static constexpr int DesignHeight = 361;

    // The open game window, or a new one built and opened for the setup
    // (hidden; the first card change shows it).
    static GameWindow* Fetch(const GameSetup& setup);
    // The open game window, or nullptr.
    static GameWindow* Existing();

    ~GameWindow() override;

    // The script runner (not owned); with none, every script does nothing.
    void setScriptExecutor(ScriptExecutor* executor) { executor_ = executor; }
    ScriptExecutor* scriptExecutor() const { return executor_; }
    // Runs one compiled script through the runner; 0 is the empty script.
    ScriptResult ExecuteScript(uint32_t script, const QString& location, VXGLGraphics* graphics);

    // The card shown (element `card` of Cards), or none before the first.
    QVCardPtr CurrentCard() const;
    int32_t card() const { return state.card; }
    // Shows card n: Close Card of the old card, layout, two paints, the
    // card's sound, Open Card (for the first card, the game's start from
    // ScriptTimer). A request made while the Close Card script runs replaces
    // the pending target instead of starting a second change.
    void ChangeCard(int32_t n);
    // Places the eight buttons and sets the window height for a card with
    // that many buttons (window size codes 0 to 3 only).
    void FixButtons(int32_t count);
    // Paints the card area: picture, live sprites, a pressed click area and
    // the Paint scripts.
    void DrawPicture(VXGLGraphics& g);
    // Repaints the frames around the picture and text areas.
    void DrawBoxes();
    // Brings BlankPicture to the canvas size.
    void MakeNewScrap();

    // Ends the run: the closing scripts (once), the window closes; with
    // restore the editor windows come back.
    void CloseUpGame(bool restore);
    // A run-time script error: stops the run and its timer and reports it.
    void ShowError(const QString& location, int32_t line, const QString& message);

    // Sounds and library sprites of the game, by name without regard to case.
    QVSoundPtr GetSound(const QByteArray& name) const;
    void PlaySound(const QByteArray& name, bool wait);
    void LoopSound(const QVSoundPtr& sound);
    void StopSound(const QVSoundPtr& sound);

    // Compiled script of a global event, 0 for none.
    uint32_t GlobalScript(int event) const;
    // "Card n, <event> Event": the location of a card event script.
    static QString CardLocation(int32_t card, const QString& event);

    // The master timer as the timer statements drive it. ON TIMER (while the
    // game runs) keeps the block and the location of the script that set it
    // and repeats it every period; STOPTIMER forgets the block.
    void OnTimer(uint32_t script, const QString& location, double ticks);
    void PauseTimer();
    void ResumeTimer();
    void AdjustTimer(double ticks);
    void StopTimer();
    // The period of ON TIMER and ADJUSTTIMER: ticks of 1/60 s in whole
    // milliseconds, truncated, at least 1.
    static int TimerPeriod(double ticks);

    // The window's content size: its width and height in the game's terms.
    int32_t Width() const;
    int32_t Height() const;
    void setWidth(int32_t width);
    void setHeight(int32_t height);
    QColor BackColor() const;

    // Run state shared with the interpreter.
    GameState state;

    // The game: element 1 to the count; the project's own objects.
    OneBasedList<QVCardPtr> Cards;
    OneBasedList<QVSoundPtr> Sounds;
    OneBasedList<QVSpritePtr> Sprites;
    const GameSetup& setup() const { return setup_; }

    PicturePtr BlankPicture;
    bool MayDrawpicture = false;
    bool mayCallPaintEvent = false;
    int32_t PictureWidth = 0;
    int32_t PictureHeight = 0;
    FolderItem RootFolder;
    int32_t EditFix = 0;
    QVClickAreaPtr CurrentCA;
    QVSoundPtr LastSound;
    int32_t LastGoodEditableSelStart = 0;
    QString FieldGoodText;
    QByteArray FieldGoodStyl;
    bool mayDoMoved = false;

    // Controls, children of the content area.
    QWidget* content() const { return content_; }
    std::array<QPushButton*, ButtonCount> GameButton{};
    SelectAllArea* GameField = nullptr;
    Timer* MasterTimer = nullptr;
    Timer* ScriptTimer = nullptr;
    QWidget* TheMovie = nullptr;
    VXGLCanvas* VXGLCanvas1 = nullptr;

protected:
    // The opening: frame, sizes by the window size code, root folder, live
    // sprite table, darkening picture.
    void Open() override;
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit GameWindow(const GameSetup& setup);

    int32_t windowSize() const { return setup_.project->Settings.WindowSize; }
    void Layout();
    void CreateControls();
    void Event_Open();
    void Event_Paint(QPainter& painter);
    void VXGLCanvas1_Paint(const std::shared_ptr<VXGLGraphics>& g);
    void MasterTimer_Action();
    void ScriptTimer_Action();
    // One card change; false when the run ended or the change was replaced
    // during the Close Card script.
    void changeCardOnce(int32_t n);
    void refreshCanvas();
    void placeCardText(const QVCard& card);
    // The mouse in content coordinates.
    QPoint mouseInWindow() const;

    GameSetup setup_;
    ScriptExecutor* executor_ = nullptr;
    QWidget* content_ = nullptr;
    PicturePtr darkenPic;
    // Set while a card change runs its Close Card script; a nested request
    // only records its target here.
    bool closingCard_ = false;
    int32_t pendingCard_ = 0;
    // The closing scripts of a run have started.
    bool closingUp_ = false;
};
