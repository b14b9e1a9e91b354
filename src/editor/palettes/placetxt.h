#pragma once

#include "framework/windows/window.h"

#include <QColor>
#include <QPointer>
#include <QString>

class CardDocument;
class CardView;
class QAbstractButton;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class SelectAllArea;
class ToolState;

// The Place Text dialog: the text tool's text, font, size, style and colour,
// previewed in its own text field. OK arms the text tool with them; Cancel
// gives the tool palette back the tool chosen before. Single instance; every
// showing starts from the plain System text.
class PlaceTXT : public Window {
    Q_OBJECT
public:
    PlaceTXT(CardDocument& document, ToolState& toolState, CardView& view);

    // Shows the dialog without waiting, empty, for the tool palette's text
    // tool button; previous is the tool button pressed before it (may be null).
    void showFor(QAbstractButton* textTool, QAbstractButton* previous);

    // The tool palette's button pressed before the text tool, pressed again by Cancel.
    QPointer<QAbstractButton> PreviousButton;
    // The text tool button, released by Cancel.
    QPointer<QAbstractButton> TextToolButton;

    QLabel* StaticText1; // "Text to place:"
    SelectAllArea* EditField1; // the text to place
    QToolButton* BevelButton1; // Font menu
    QToolButton* BevelButton2; // Size menu
    QToolButton* BevelButton3; // Style menu
    QToolButton* BevelButton4; // Color menu
    QPushButton* PushButton1; // OK
    QPushButton* PushButton2; // Cancel

    // The field's attributes.
    QString TextFont = QStringLiteral("System");
    double TextSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QColor TextColor = Qt::black;

    void BevelButton1_Action(int row);
    void BevelButton2_Action(int row);
    void BevelButton3_Action(int row);
    void BevelButton4_Action(int row);
    void PushButton1_Action();
    void PushButton2_Action();

protected:
    void Open() override;
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Menu rows from 0; an empty text is a separator, which keeps its row number.
    void fillMenu(QToolButton* button, const QStringList& rows, void (PlaceTXT::*handler)(int));
    void OtherSize();
    void applyAttributes();
    void layoutControls();

    // The card window's document and view; the view is asked only while
    // the document lives.
    QPointer<CardDocument> document_;
    QPointer<ToolState> toolState_;
    CardView& view_;
    bool finished_ = false;
};
