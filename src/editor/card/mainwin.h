#pragma once

#include "editor/cardtext/cardtextarea.h"
#include "editor/card/paintingcanvas.h"
#include "editor/card/palettes.h"
#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "editor/document/toolstate.h"
#include "framework/graphics/picture.h"
#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"
#include "model/project/project.h"
#include "model/project/projectdocument.h"

#include <QByteArray>
#include <QPointer>
#include <QColor>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class AddGraphicOpt;
class FilterWin;
class GameButton;
class GameSetupWindow;
class PaintingCanvas;
class QMimeData;
class QPainter;
class QTextEdit;
class ScriptLocation;
class StyledSelection;
class Timer;
class TintOpt;
struct EditorSettings;

// The card editor window: shows the open project's current card (picture,
// styled text and buttons) laid out for the game's window size. The project
// and its changed flag live in the document the window is handed; the title's
// modified mark follows the document's flag. At most one is open.
class MainWin : public Window, public CardView {
    Q_OBJECT
public:
    // The settings are the editor's, kept by whoever made the window; its
    // palettes and dialogs read and record theirs there.
    explicit MainWin(EditorSettings& settings);
    ~MainWin() override;

    // True from the window's Open event until CloseMeUp.
    static inline bool MainWinOpen = false;

    // The card document the window shows and the paint state of its tools;
    // the palettes, dialogs and effects are handed these.
    CardDocument& cardDocument() { return cardDocument_; }
    const CardDocument& cardDocument() const { return cardDocument_; }
    ToolState& toolState() { return toolState_; }
    // The project document whose project the window shows. A window made
    // without one keeps its own until it is handed the editor's.
    ProjectDocument& document() const { return cardDocument_.projectDocument(); }
    void setDocument(ProjectDocument& document);
    EditorSettings& settings() const { return settings_; }

    // The document's project; an empty one while the document holds none.
    const ProjectPtr& project() const { return cardDocument_.project(); }
    // Puts a project into the document (nullptr: none); the card shown is
    // then none until GoToCard shows one.
    void setProject(ProjectPtr project);
    FolderItem& MyDocument() { return project()->MyDocument; }
    QVCardPtr CurrentCard() const { return cardDocument_.CurrentCard(); }
    void SetAltered(bool value) { cardDocument_.SetAltered(value); }
    bool GetAltered() const { return cardDocument_.GetAltered(); }

    // Card navigation.
    void GoToCard(int32_t n);
    void CurrentCardSetup() override;
    // Stores the card text area's text as RTF in the card it was loaded from;
    // false when the card keeps its former text, the text being too long.
    bool SaveTextData();

    // Layout by window size.
    void PrepSize();
    void FixMainWinButtons(int32_t count) override;
    void DefaultPos();
    // The size of the window's card area (below the menu bar).
    int Width() const;
    int Height() const;

    // Lifecycle and palettes.
    Palettes& palettes() { return palettes_; }
    // Opens the script window of the card that holds a card script, at that
    // script's row; unset, nothing opens.
    void setScriptShower(std::function<void(const ScriptLocation&)> show) { showScript_ = std::move(show); }
    void showScript(const ScriptLocation& location) const override
    {
        if (showScript_)
            showScript_(location);
    }
    // The save command that the save question's Save answer runs (true when
    // saved), and the other windows that closing the project leaves open.
    void setCommands(std::function<bool()> save, std::function<bool(const Window*)> leftOpen);
    // Closes every other window but the new-project dialog and those left
    // open, and empties the document.
    void CloseMeUp();
    void ShowPalettes();
    bool _FileClose_Action();

    // The card canvas and drawing.
    void DrawPicture();

    // Selection of card objects.
    void SelectThing(int32_t kind, int32_t index);
    void EditButton(int32_t button);
    void EditClickArea(const QVClickAreaPtr& clickArea);
    void EditGameSetup();

    // The card shown, from 1; 0 while none is.
    int32_t cardNumber() const { return cardDocument_.cardNumber(); }
    // The card picture as the last press on the canvas found it, the picture
    // of the click areas' overlay, and whether that press may drag.
    const PicturePtr& oldPicture() const { return OldPicture; }
    void setOldPicture(PicturePtr picture) { OldPicture = std::move(picture); }
    const PicturePtr& blankPicture() const { return BlankPic; }
    void setBlankPicture(PicturePtr picture) { BlankPic = std::move(picture); }
    bool mouseDragPermitted() const { return MouseDragPermitted; }
    void setMouseDragPermitted(bool permitted) { MouseDragPermitted = permitted; }
    // The points of the eraser's stroke; one (0) between strokes.
    const std::vector<int32_t>& erasePointsX() const { return ErasePointsX; }
    const std::vector<int32_t>& erasePointsY() const { return ErasePointsY; }
    // Whether the option key was down at the last look: the click areas show then.
    bool previousOptionState() const { return PreviousOptionState; }
    // Set while the window comes back to the front after a run.
    void setActivating(bool on) { activating = on; }

    // Controls: the frames around the text and the picture, the card text
    // area, the card canvas, the ring around the selected button, and the
    // timer that draws the click areas while their tool is chosen.
    QWidget* textFrame() const { return txtlines; }
    QTextEdit* textArea() const { return EditField1; }
    QWidget* pictureFrame() const { return Piclines; }
    PaintingCanvas* canvas() const { return Canvas1; }
    QWidget* focusRing() const { return FocusRing; }
    Timer* clickAreaTimer() const { return CLATimer; }
    ::GameButton* GameButton(int index) const { return GameButtons[size_t(index)]; }
    // The card area below the menu bar, where the controls stand.
    QWidget* surface() const { return surface_; }

    // Paint tools: the card canvas's press, drag steps and release.
    bool Canvas1_MouseDown(int32_t x, int32_t y);
    void Canvas1_MouseDrag(int32_t x, int32_t y);
    void Canvas1_MouseUp(int32_t x, int32_t y);

    // Click-area tools, called by the canvas's press, drag and release after
    // the common press set-up (pen, OldPicture, BlankPic). The press is the
    // "cla" tool's; the drag step and the release take the tool kind
    // ("cla", "claMov" or "claRsz").
    bool ClickAreaMouseDown(int32_t x, int32_t y);
    void ClickAreaMouseDrag(const QString& kind, int32_t x, int32_t y);
    void ClickAreaMouseUp(const QString& kind);

    // A dropped item: its picture, or the first file it carries opened as one.
    void Event_DropObject(const QMimeData& item);
    // What a drop takes of the item: its picture, or the first file it
    // carries opened as one; null when it carries neither; the refusal of a
    // file that gives no picture.
    static Result<PicturePtr> DroppedPicture(const QMimeData& item);
    // Hands the dropped picture to the placement dialog.
    void PlaceDropped(const PicturePtr& picture);

    // Properties inspector: lays the card area out for the current card's
    // wide-picture and frame settings, refilling the text area when it shows again.
    void LayoutCardFrames() override;

protected:
    void Open() override;
    bool CancelClose() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetMainWinTitle();
    void DrawWindowRing();
    void HideGoddamnPalettes();
    PicturePtr DrawCAs(const PicturePtr& picture);
    PicturePtr CATempPicture();
    void UpdateCoordinates();
    void UpdateFontMenus();

    // The Graphics menu's filter items (0 to 6) and Tint: open their dialogs.
    bool _GFXFilter_Action(int index); // Graphics: the filter dialogs
    bool _tnt_Action(); // Graphics > Tint…
    // Graphics menu and Import Picture.
    void SetUpPictureCommands();
    bool _GFXGreyscale_Action();
    bool _GFXInvert_Action();
    bool _GFXFlipHorz_Action();
    bool _GFXFlipVert_Action();
    bool _GFXBlackWhite_Action();
    bool _FileImportPicture_Action();

    // What the palettes, inspector and paint tools ask of the window, through
    // the card view only.
    QWidget* canvasWidget() const override;
    const QImage& canvasImage() const override;
    const QColor& canvasForeColor() const override;
    void setTextEditable(bool editable) override;
    void setClickAreaTimer(bool running) override;
    void showButton(const QVButton& button) override;
    void showBackground(const QColor& colour) override;
    bool toolsShown() const override;
    const Window* informationPalette() const override;
    void unmarkPenColour() override;
    void disarmTextTool() override;

    void _CreateControls0();
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void Event_Activate();
    void Event_Deactivate();
    void Event_Paint(QPainter& painter);
    bool Event_MouseDown(int x, int y);

    // Handlers of the controls.
    void EditField1_TextChange();
    void GameButton_Action(int index);
    void txtlines_Paint(QPainter& painter);
    void Piclines_Paint(QPainter& painter);
    void FocusRing_Paint(QPainter& painter);
    void CLATimer_Action();

    // Edit and Format menu handlers.
    bool _EditUndo_Action();
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditCardSetup_Action(); // Edit > Card Properties
    bool _pmm_Action(); // Style > Plain
    bool _bmm_Action(); // Style > Bold
    bool _imm_Action(); // Style > Italic
    bool _umm_Action(); // Style > Underline
    bool _cmm_Action(); // Style > Condensed
    bool _emm_Action(); // Style > Extended
    bool _FormatStyleOutline_Action();
    bool _smm_Action(); // Style > Shadow
    bool _fontfontname_Action(int index); // Format > Font: a font name
    bool _fontTextColor_Action(int index); // Format > Text Color: a colour
    bool _TextSize_Action(int index); // Format > Size: a point size
    bool _OtherSize_Action(); // Format > Size > Other…

    // Follows the project document's changed flag and file in the title.
    void connectDocument();
    bool outlivesProject(const Window* window) const;
    void setWindowSize(int width, int height);
    // The width and height offsets of the project's window size code.
    int32_t widthOffset() const;
    int32_t heightOffset() const;
    // Loads the card's text into the text area, remembering which card it holds.
    void loadText(const QVCardPtr& from);
    // Tells the author that the card's text cannot take more.
    void reportTextTooLong();
    // A Format menu change to the card text, refused when the text would
    // grow too long to be stored.
    void formatText(const std::function<void(StyledSelection&)>& change);

    // The card canvas's events.
    void Canvas1_Open();
    void Canvas1_MouseMove(int x, int y);
    void Canvas1_MouseExit();
    // The pointer position for a position on the card area.
    void UpdateCoordinates(const QPoint& onSurface);

    int32_t px = 0;
    int32_t py = 0;
    int32_t ox = 0;
    int32_t oy = 0;
    PicturePtr OldPicture;
    std::vector<int32_t> ErasePointsY{0};
    std::vector<int32_t> ErasePointsX{0};
    QVClickAreaPtr TempClickArea;
    PicturePtr BlankPic;
    bool PreviousOptionState = false;
    PicturePtr CATransparentStuff;
    PicturePtr CATP;
    bool MouseDragPermitted = false;
    bool deactivating = false;
    bool activating = false;
    // Set once the stroke of the last press has given the card its working picture.
    bool StrokeChanged = false;

    QWidget* txtlines = nullptr;
    CardTextArea* EditField1 = nullptr; // the card text
    QWidget* Piclines = nullptr;
    PaintingCanvas* Canvas1 = nullptr; // the card picture
    QWidget* FocusRing = nullptr;
    std::array<::GameButton*, 8> GameButtons{};
    Timer* CLATimer = nullptr;

    EditorSettings& settings_;
    CardDocument cardDocument_{settings_, this};
    ToolState toolState_;
    Palettes palettes_{*this};
    // The dialogs the window opens, one of a kind at a time.
    WindowSlot<FilterWin> filterWin_;
    WindowSlot<TintOpt> tintOpt_;
    WindowSlot<AddGraphicOpt> addGraphicOpt_;
    WindowSlot<GameSetupWindow> gameSetup_;
    std::function<void(const ScriptLocation&)> showScript_;
    std::function<bool()> saveCommand_;
    std::function<bool(const Window*)> alsoLeftOpen_;
    QWidget* surface_ = nullptr;
    // The card whose text the text area holds, and that text as RTF when loaded.
    std::weak_ptr<QVCard> textCard_;
    QByteArray loadedRtf_;
};
