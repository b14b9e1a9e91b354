#pragma once

#include "framework/files/folderitem.h"
#include "framework/graphics/picture.h"
#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"
#include "model/project/onebasedlist.h"
#include "model/project/qvcard.h"
#include "model/project/qvclickarea.h"
#include "model/project/qvsound.h"
#include "model/project/qvsprite.h"
#include "player/interpreter/gamehost.h"
#include "player/interpreter/gamescreen.h"
#include "player/game/gamesession.h"
#include "player/game/gamesetup.h"
#include "player/interpreter/gamestate.h"
#include "player/interpreter/scriptresult.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <array>
#include <cstdint>
#include <memory>

class DesktopShield;
class GameAbout;
class MenuBar;
class MoviePlayer;
class QMenuBar;
class QPainter;
class QPushButton;
class ScriptExecutor;
class ScriptInterpreter;
class GameTextField;
class TextWindow;
class Timer;
class VariablesWindow;
class VXGLCanvas;
class VXGLGraphics;

// The window a game runs in: it shows its run (GameSession, which it owns)
// with the card shown, the field, the buttons, the timers and the flags that
// order drawing and card changes. Its controls lie on one content area whose
// coordinates are the window coordinates of the game; a menu bar, when
// installed, sits above it. One instance exists per run; closing it deletes
// it later, never under the run's own code (see GameSession::Hold). It keeps
// the run's helper windows it opens, which close with the run: the variables
// viewer, the text window and the about box.
class GameWindow : public Window, public GameScreen {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 8;
    static constexpr int DesignWidth = 550;
    static constexpr int DesignHeight = 361;

    // Starts the run at that card: the session's interpreter over the setup's
    // program (a fresh one per window, so each run starts from fresh
    // variables), Running, the window placed (centred when the game says so,
    // else mid-screen at top 51), the backdrop and the viewer when asked for,
    // the start card shown; then mayDoMoved while the game still runs. An
    // executor given here (not owned), or one installed on the session before,
    // runs the scripts in the interpreter's place. False when the run already
    // ended.
    bool Start(int32_t startCard, ScriptExecutor* executor = nullptr);

    ~GameWindow();

    // The run this window shows.
    GameSession& session() { return *session_; }
    const GameSession& session() const { return *session_; }
    const GameSetup& setup() const { return session_->setup(); }
    // The card shown, or none before the first.
    QVCardPtr CurrentCard() const { return session_->CurrentCard(); }
    int32_t card() const { return session_->state.card; }
    // The old card is being left: the field takes no typing and no picture
    // is drawn until the next card is shown.
    void LeaveCard();
    // Shows the session's card: layout, two paints, the card's sound, Open
    // Card (for the first card, the game's start from ScriptTimer).
    void ShowCard(bool firstCard);
    // Places the eight buttons and sets the window height for a card with
    // that many buttons (window size codes 0 to 3 only).
    void FixButtons(int32_t count);
    // Paints the card area: picture, live sprites, a pressed click area and
    // the Paint scripts.
    void DrawPicture(VXGLGraphics& g);
    // Repaints the frames around the picture and text areas.
    void DrawBoxes();
    // Whether a live sprite is drawn: set to draw, not hidden, prepared, and
    // touching the card area (its edges count).
    static bool SpriteTouchesCardArea(const QVSprite& sprite, int32_t areaWidth, int32_t areaHeight);
    // Brings BlankPicture to the canvas size.
    void MakeNewScrap();

    // The end of a run as the session asks it: the movie stops, the timers
    // stop, the window and the run's other windows close, the alerts, prompts
    // and file dialogs it waits on as cancelled.
    void StopMovie();
    void StopTimers();
    void StopMasterTimer();
    void CloseRunWindows();
    // The black backdrop behind a game that hides the desktop, made once per
    // run, shown and raised. The run's windows stand in front of it.
    DesktopShield* ShowDesktopShield();
    // The variables viewer while it is open, else nullptr.
    VariablesWindow* Viewer() const;
    // The open viewer, or a new one filled from the game and shown.
    VariablesWindow* ShowViewer();
    // The about box with that text, the open one or a new one.
    void ShowAbout(const QString& text);

    // Window events, pointer positions in window coordinates: each runs the
    // card's script for the event and then, while the game still runs, the
    // global one. Key Down and Mouse Down answer whether the event was taken;
    // a taken press gets its drags and its release.
    bool Event_KeyDown(const QByteArray& key);
    void Event_MouseMove(int32_t x, int32_t y);
    void Event_MouseEnter();
    void Event_MouseExit();
    void Event_Moved();
    bool Event_MouseDown(int32_t x, int32_t y);
    void Event_MouseDrag(int32_t x, int32_t y);
    void Event_MouseUp(int32_t x, int32_t y);
    // Card button index (0 to 7) was clicked: its menu command, sound,
    // script and jump.
    void GameButton_Action(int index);
    // A clicked click area's menu command, sound, script and jump.
    void HandleCA(const QVClickAreaPtr& area);
    // Menu command of a button or click area: 0 New, 1 Open, 2 Save, 3 Quit,
    // 4 About; whatever the game's menu settings.
    void HandleDoMenu(int32_t code);

    // The command keys a prompt carries during the run: the game's run-time
    // menu bar, or none when the game hides it.
    MenuBar* PromptMenuBar() const;
    // The run-time menu commands the window serves (About, Help, Debug).
    void Event_EnableMenuItems();
    bool _AboutGame_Action();
    bool _DebugShowVariable_Action();
    // Ends the run as a close does, then starts it again from its start card.
    bool _DebugRestartGame_Action();
    bool _GameHelp_Action();
    bool _DebugGotocard_Action();

    // The INPUT statement: the field becomes editable after its present text
    // (EditFix), with the insertion point at the end; the script goes on.
    void BeginInput();
    // The text field's events. Read-only, keys go to the Key Down scripts;
    // during an entry the text before EditFix stays as it was, and Return or
    // Enter ends the entry into InputInput and runs the card's Input script.
    void GameField_Open();
    bool GameField_KeyDown(const QByteArray& key);
    void GameField_SelChange();
    void GameField_TextChange();
    bool GameField_SelectAll();

    // The locations of a card's and of the game's event scripts.
    static RunLocation CardLocation(int32_t card, int32_t event);
    static RunLocation GlobalLocation(int32_t event);

    // The master timer as the timer statements drive it. ON TIMER (while the
    // game runs) keeps the block and the location of the script that set it
    // and repeats it every period; STOPTIMER forgets the block.
    void OnTimer(uint32_t script, const RunLocation& location, double ticks);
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

    // What the interpreter asks of the window, its screen
    // (gamewindowhost.cpp).
    void SetTimerMode(int32_t mode) override;
    // At least 1 ms, as TimerPeriod.
    void SetTimerPeriod(int32_t milliseconds) override;
    // The content area's place in screen coordinates and its size.
    int32_t WindowTop() const override;
    int32_t WindowLeft() const override;
    int32_t WindowWidth() const override;
    int32_t WindowHeight() const override;
    void SetWindowTop(int32_t top) override;
    void SetWindowLeft(int32_t left) override;
    QString WindowTitle() const override;
    void SetWindowTitle(const QString& title) override;
    int32_t MouseX() const override;
    int32_t MouseY() const override;
    // Skipped while the canvas paints: a Paint script's change is drawn by
    // the paint under way.
    void RefreshCanvas() override;
    // The movie of the movie statements (gamewindowhostmedia.cpp).
    MoviePlayer& Movie() override;

    // What the command statements do to the text field, the buttons and the
    // run-time windows (gamewindowhostcommands.cpp). Text goes in at the
    // insertion point in the style set there; a style set at the end holds
    // for the next text while the insertion point stays. Buttons count from 1.
    void ClearField() override;
    void FieldMoveToEnd() override;
    void FieldInsert(const QString& text) override;
    void SetFieldColor(const QColor& colour) override;
    void SetFieldFont(const QString& font) override;
    void SetFieldSize(float points) override;
    void SetFieldStyle(GameScreen::FieldStyle style, bool on) override;
    int32_t CardButtonCount() const override;
    void PushButton(int32_t button) override;
    void SetButtonCaption(int32_t button, const QString& caption) override;
    void SetButtonFlag(int32_t button, GameScreen::ButtonFlag flag, bool on) override;
    void OpenInput() override;
    void AboutWindow() override;
    void SetTextWindow(const QString& title, const QString& text) override;
    void SetTextWindowSize(int32_t width, int32_t height) override;
    void CenterTextWindow() override;

    // The blank picture of the canvas's size, and that size.
    const PicturePtr& BlankPicture() const { return blankPicture_; }
    int32_t PictureWidth() const { return pictureWidth_; }
    int32_t PictureHeight() const { return pictureHeight_; }
    // The text field's fixed part: the length that typing cannot change, the
    // last caret place allowed, and the text as last accepted.
    int32_t EditFix() const { return editFix_; }
    int32_t LastGoodEditableSelStart() const { return lastGoodEditableSelStart_; }
    const QString& FieldGoodText() const { return fieldGoodText_; }
    // The click area pressed and not yet released, or nullptr.
    const QVClickAreaPtr& CurrentCA() const { return currentCA_; }
    void setCurrentCA(QVClickAreaPtr area) { currentCA_ = std::move(area); }
    // Whether moving the mouse runs the Mouse Moved event.
    bool mayDoMoved() const { return mayDoMoved_; }
    void setMayDoMoved(bool on) { mayDoMoved_ = on; }

    // Controls, children of the content area.
    QWidget* content() const { return content_; }
    QPushButton* GameButton(size_t index) const { return gameButton_[index]; }
    GameTextField* GameField() const { return gameField_; }
    Timer* MasterTimer() const { return masterTimer_; }
    Timer* ScriptTimer() const { return scriptTimer_; }
    // The movie player control, made when a script first asks for it.
    MoviePlayer* TheMovie() const { return theMovie_.get(); }
    VXGLCanvas* VXGLCanvas1 = nullptr; // the card canvas
    // The window's close ends the run also while the run waits on one of its
    // dialogs, which close with it; not once the run has ended (a Scripting
    // Exception dialog waits for its answer).
    bool ClosedWhileBlocked() const override;

protected:
    // The opening: frame, sizes by the window size code, root folder, live
    // sprite table, darkening picture.
    void Open() override;
    // The window closes, whoever closed it: sounds stop, and a run still
    // going ends with the editor back.
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Window;
    explicit GameWindow(const GameSetup& setup);

    PicturePtr blankPicture_;
    int32_t pictureWidth_ = 0;
    int32_t pictureHeight_ = 0;
    int32_t editFix_ = 0;
    QVClickAreaPtr currentCA_;
    int32_t lastGoodEditableSelStart_ = 0;
    QString fieldGoodText_;
    bool mayDoMoved_ = false;
    std::array<QPushButton*, ButtonCount> gameButton_{};
    GameTextField* gameField_ = nullptr;
    Timer* masterTimer_ = nullptr;
    Timer* scriptTimer_ = nullptr;
    std::unique_ptr<MoviePlayer> theMovie_;

    int32_t windowSize() const { return setup().project->Settings.WindowSize; }
    void Layout();
    void CreateControls();
    void Event_Open();
    void Event_Paint(QPainter& painter);
    void VXGLCanvas1_Paint(const std::shared_ptr<VXGLGraphics>& g);
    void MasterTimer_Action();
    void ScriptTimer_Action();
    void refreshCanvas();
    void placeCardText(const QVCard& card);
    // The mouse in content coordinates.
    QPoint mouseInWindow() const;
    // The run-time menu bar: given to the window, set up for this game by
    // the opening, and its game items and Quit text given back at the close.
    void installRuntimeMenu();
    void AddMenuHandlers();
    void adjustRuntimeMenu();
    void releaseRuntimeMenu();
    // Runs an event's card script, then its global script while the game
    // runs; true when the global script ran.
    bool runEventScripts(int cardEvent, int globalEvent);
    // A window point in the card canvas's coordinates.
    QPoint cardPoint(int32_t x, int32_t y) const;
    // A window of the run stands in front of the backdrop while there is one.
    void keepInFrontOfBackdrop(Window* window);

    std::unique_ptr<GameSession> session_;
    // The card picture may be drawn, the Paint scripts may run.
    bool MayDrawpicture = false;
    bool mayCallPaintEvent = false;
    // The styles of the field's accepted text.
    QByteArray FieldGoodStyl;
    QPointer<DesktopShield> shield_;
    WindowSlot<VariablesWindow> viewer_;
    WindowSlot<TextWindow> text_;
    WindowSlot<GameAbout> about_;
    // The canvas is painting: a refresh asked meanwhile is skipped.
    bool canvasPainting_ = false;
    QWidget* content_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    PicturePtr darkenPic;
    // Set while the field's accepted text is put back.
    bool restoringField_ = false;
    // The style of the entry's text: the one set at the end of the field
    // when INPUT opened it, with the style commands run since.
    QTextCharFormat entryStyle_;
    // Merges a style command's change into the style at the insertion point.
    void mergeFieldFormat(const QTextCharFormat& format);
    // An insertion point at the start of the entry types in the entry's
    // style, not in that of the protected text before it.
    void keepEntryStyle();
};
