#pragma once

#include "editor/palettes/placetxt.h"
#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"

#include <QPointer>
#include <QString>
#include <array>

class CardDocument;
class CardView;
struct EditorSettings;
class ToolState;
class QActionGroup;
class QMenu;
class QPushButton;
class QToolButton;

// The tool palette: chooses the paint tool that the card canvas obeys and
// the pen's colour and width, and has the previous-card, next-card and Go To
// Card buttons. Made for the card editor window, whose palettes list holds it.
class ToolbarWin : public Window {
    Q_OBJECT
public:
    ToolbarWin(CardDocument& document, ToolState& toolState, CardView& view);

    static constexpr int ToolCount = 14;

    void PaintTool_Action(int index);
    void gwm_Action(int row);
    void Bco_Action(int row);
    void BevelButton1_Action();
    void Prev_Action();
    void nxt_Action();
    // Releases every tool button and redraws the card picture.
    void SetAllValueOff();
    void DefaultPos();

    // The chosen row of the colour menu; -1 when none is marked.
    int BcoMenuValue() const;
    void setBcoMenuValue(int row);

    // Controls.
    std::array<QToolButton*, ToolCount> PaintTool{};
    QToolButton* Prev = nullptr;
    QToolButton* nxt = nullptr;
    QPushButton* BevelButton1 = nullptr; // Go To Card
    QToolButton* Bco = nullptr;
    QToolButton* gwm = nullptr;

protected:
    void Open() override;
    void Close() override;

private:
    friend class Palettes;
    void Bco_Open();
    void showPenColour(const QColor& colour);
    void showPenWidth(int32_t width);
    // The card window's document and view; the view is asked only while
    // the document lives.
    QPointer<CardDocument> document_;
    QPointer<ToolState> toolState_;
    CardView& view_;
    WindowSlot<PlaceTXT> placeText_;
    // Where the palette was and whether it is open, kept there.
    EditorSettings& settings_;
    QMenu* colourMenu_ = nullptr;
    QActionGroup* colourRows_ = nullptr;
};
