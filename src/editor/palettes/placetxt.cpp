/*
 * Collects a caption with its font, size, style and colour, and hands them to the tool state as a
 * text stamp, which a later press on the canvas draws. The menus are filled in Open; each choice
 * changes one attribute and calls applyAttributes, so the edit field previews the result. OK
 * stores the stamp, while Cancel and the close box give the tool button back to the previous tool.
 * The finished_ flag tells Close which way the dialog ended.
 */
#include "editor/palettes/placetxt.h"

#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "editor/document/colorpalette.h"
#include "editor/document/toolstate.h"
#include "editor/effects/graphicsmethods.h"
#include "editor/document/invalidfontsizeerror.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/fontmapper.h"
#include "framework/core/framework.h"
#include "framework/core/numbers.h"
#include "framework/core/platform.h"
#include "framework/controls/selectallarea.h"
#include "model/project/qvcard.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
// A row's position in these lists is the number its handler receives, so inserting or moving a row
// means changing the handlers as well. An empty string makes a separator and still uses up a
// number.
const QStringList SizeRows = {QStringLiteral("9 Point"),  QStringLiteral("10 Point"), QStringLiteral("12 Point"),
                              QStringLiteral("14 Point"), QStringLiteral("18 Point"), QStringLiteral("24 Point"),
                              QStringLiteral("36 Point"), QStringLiteral("48 Point"), QStringLiteral("72 Point"),
                              QStringLiteral("96 Point"), QString(),                  QStringLiteral("Other\u2026")};
const QStringList StyleRows = {QStringLiteral("Plain"), QString(), QStringLiteral("Bold"), QStringLiteral("Italic"),
                               QStringLiteral("Underline")};
const QStringList ColorRows = {QStringLiteral("Black"), QStringLiteral("Blue"),    QStringLiteral("Cyan"),
                               QStringLiteral("Green"), QStringLiteral("Brown"),   QStringLiteral("Magenta"),
                               QStringLiteral("Red"),   QStringLiteral("Yellow"),  QStringLiteral("White"),
                               QString(),               QStringLiteral("Other\u2026")};
// Must match the list above: ten sizes take rows 0 to 9, the separator row 10.
constexpr int OtherSizeRow = 11;

QToolButton* menuButton(QWidget* parent, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setPopupMode(QToolButton::InstantPopup);
    // The menu is a child of its button and is deleted with it. It starts empty; fillMenu adds the
    // rows.
    button->setMenu(new QMenu(button));
    return button;
}
}

PlaceTXT::PlaceTXT(CardDocument& document, ToolState& toolState, CardView& view)
    : Window(FrameKind::MovableModal), document_(&document), toolState_(&toolState), view_(view)
{
    setWindowTitle(QStringLiteral("Place Text"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(360, 170);
    StaticText1 = new QLabel(QStringLiteral("Text to place:"), this);
    BevelButton1 = menuButton(this, QStringLiteral("Font"));
    BevelButton2 = menuButton(this, QStringLiteral("Size"));
    BevelButton3 = menuButton(this, QStringLiteral("Style"));
    BevelButton4 = menuButton(this, QStringLiteral("Color"));
    EditField1 = new SelectAllArea(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab types a tab character into the caption rather than moving to the next control.
    EditField1->setTabChangesFocus(false);
    // The filter lets this window see the Enter key before the text area does.
    EditField1->installEventFilter(this);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setAutoDefault(false);
    setTabOrder(EditField1, BevelButton1);
    setTabOrder(BevelButton1, BevelButton2);
    setTabOrder(BevelButton2, BevelButton3);
    setTabOrder(BevelButton3, BevelButton4);
    setTabOrder(BevelButton4, PushButton1);
    setTabOrder(PushButton1, PushButton2);
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
    resize(370, 210);
    // Called directly, because Qt may hold back the resize event until the window is first shown.
    layoutControls();
    applyAttributes();
}

void PlaceTXT::Open()
{
    fillMenu(BevelButton4, ColorRows, &PlaceTXT::BevelButton4_Action);
    // With no rows this just clears the menu, so the font rows below start at 0 and do not pile up
    // if Open runs again.
    fillMenu(BevelButton1, {}, &PlaceTXT::BevelButton1_Action);
    for (const QString& font : Platform::installedFonts()) {
        // The count before adding is the new row's index, which equals the font's index in the
        // installed list. BevelButton1_Action relies on that.
        const int row = int(BevelButton1->menu()->actions().size());
        QAction* action = BevelButton1->menu()->addAction(font);
        connect(action, &QAction::triggered, this, [this, row] { Framework::guard([&] { BevelButton1_Action(row); }); });
        Framework::yield();
    }
    fillMenu(BevelButton2, SizeRows, &PlaceTXT::BevelButton2_Action);
    fillMenu(BevelButton3, StyleRows, &PlaceTXT::BevelButton3_Action);
}

void PlaceTXT::fillMenu(QToolButton* button, const QStringList& rows, void (PlaceTXT::*handler)(int))
{
    QMenu* menu = button->menu();
    menu->clear();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].isEmpty()) {
            menu->addSeparator();
            continue;
        }
        // Separators are skipped without renumbering, so under StyleRows the Bold action still
        // reports row 2.
        QAction* action = menu->addAction(rows[row]);
        connect(action, &QAction::triggered, this,
                [this, handler, row] { Framework::guard([&] { (this->*handler)(row); }); });
    }
}

void PlaceTXT::showFor(QAbstractButton* textTool, QAbstractButton* previous)
{
    // Both buttons are remembered so that cancelling can switch the tool palette back.
    TextToolButton = textTool;
    show();
    raise();
    activateWindow();
    // Each showing starts with an empty caption, while the font, size, style and colour keep their
    // last values.
    EditField1->setText(QString());
    PreviousButton = previous;
    EditField1->setFocus();
}

// Brings the edit field into line with the attribute members. Font and text colour apply to the
// whole field, so a caption cannot mix styles. Whoever changes an attribute must call this
// afterwards, or the preview goes stale.
void PlaceTXT::applyAttributes()
{
    QFont font = FontMapper::font(TextFont, TextSize);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    EditField1->setFont(font);
    QPalette colours = EditField1->palette();
    colours.setColor(QPalette::Text, TextColor);
    EditField1->setPalette(colours);
}

void PlaceTXT::BevelButton1_Action(int row)
{
    const QStringList fonts = Platform::installedFonts();
    // The list is fetched anew here, so a row from the menu may no longer exist in it.
    if (row < 0 || row >= fonts.size())
        return;
    TextFont = fonts[row];
    applyAttributes();
}

void PlaceTXT::BevelButton2_Action(int row)
{
    if (row == OtherSizeRow) {
        OtherSize();
        return;
    }
    if (row < 0 || row >= SizeRows.size() || SizeRows[row].isEmpty())
        return;
    // The number is the part before the first space: row 2, "12 Point", gives 12.
    TextSize = SizeRows[row].section(QLatin1Char(' '), 0, 0).toInt();
    applyAttributes();
}

void PlaceTXT::OtherSize()
{
    // Lives until the method returns, so it also covers the error message below.
    CursorServices::ModalScope noWaitCursor;
    QString answer;
    if (!DialogTools::Prompt(QStringLiteral("Please enter the font size you wish to use:"),
                             QString::number(Numbers::toInt32(TextSize)), QStringLiteral("Other Font Size"), 3,
                             answer, true, this))
        return;
    // Text that is no number converts to 0 and so falls to the range test, as an empty answer
    // does.
    const int32_t n = Numbers::toInt32(answer.trimmed().toDouble());
    // Sizes 1 to 256 are accepted, both ends included; a refused answer leaves the old size in
    // force.
    if (n < 1 || n > 256) {
        InvalidFontSizeError(answer);
        return;
    }
    TextSize = n;
    applyAttributes();
}

void PlaceTXT::BevelButton3_Action(int row)
{
    switch (row) {
    case 0:
        // Plain clears all three styles. The other rows each flip one, so Bold followed by Italic
        // gives both, and choosing Bold again leaves just Italic.
        Bold = Italic = Underline = false;
        break;
    case 2:
        Bold = !Bold;
        break;
    case 3:
        Italic = !Italic;
        break;
    case 4:
        Underline = !Underline;
        break;
    default:
        return;
    }
    applyAttributes();
}

void PlaceTXT::BevelButton4_Action(int row)
{
    CursorServices::ModalScope noWaitCursor;
    // The present colour goes along with the row number, whose order is that of ColorRows.
    TextColor = ColorPalette::getcolor(row, TextColor);
    applyAttributes();
}

void PlaceTXT::PushButton1_Action()
{
    // If the document or tool state has gone, OK stores nothing and merely closes.
    if (CardDocument* document = document_; document && toolState_) {
        // Works on a copy and stores it whole at the end, so the tool state never holds a
        // half-filled stamp.
        ToolState::TextStamp stamp = toolState_->textStamp();
        stamp.bold = Bold;
        stamp.italic = Italic;
        stamp.underline = Underline;
        stamp.font = TextFont;
        stamp.size = Numbers::toInt32(TextSize);
        // Stays off until PaintPress::stamp has handled the press and turns it on again.
        view_.setTextEditable(false);
        if (view_.toolsShown())
            toolState_->setTool(QStringLiteral("txt"));
        const QVCardPtr shown = document->CurrentCard();
        // A card without a picture gets one of canvas size now, before any text is stamped.
        if (shown && !shown->Picture)
            shown->Picture = Picture::create(view_.canvasWidget()->width(), view_.canvasWidget()->height(),
                                             GraphicsMethods::MainScreenDepth);
        stamp.colour = TextColor;
        stamp.caption = EditField1->Text();
        toolState_->setTextStamp(std::move(stamp));
    }
    // Set before close(), since Close would otherwise treat this as a cancel and switch the tool
    // back.
    finished_ = true;
    close();
}

void PlaceTXT::PushButton2_Action()
{
    if (PreviousButton) {
        // The previous button is checked first because Qt ignores unchecking the checked button of
        // an exclusive group. With no previous button the text tool's button is left as it is.
        PreviousButton->setChecked(true);
        if (TextToolButton)
            TextToolButton->setChecked(false);
    }
    finished_ = true;
    close();
}

void PlaceTXT::Close()
{
    // The close box cancels.
    if (!finished_ && PreviousButton) {
        PreviousButton->setChecked(true);
        if (TextToolButton)
            TextToolButton->setChecked(false);
    }
}

bool PlaceTXT::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the text places it; Return starts a new line.
    if (watched == EditField1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter) {
        // click() takes the same path as the mouse. Returning true swallows the key, so no line
        // break enters the caption.
        PushButton1->click();
        return true;
    }
    return Window::eventFilter(watched, event);
}

void PlaceTXT::keyPressEvent(QKeyEvent* event)
{
    // The dialog keys get the first look; a key they do not use goes on to the base window.
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}

void PlaceTXT::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    layoutControls();
}

// Places the controls from the window's current size: the top row and the buttons keep their
// distance from the right edge, and the text area takes the rest. At 370 x 210 the text area is
// 330 x 112 and ends at y = 158, above the buttons at 170.
void PlaceTXT::layoutControls()
{
    const int w = width();
    const int h = height();
    StaticText1->setGeometry(20, 14, 87, 20);
    EditField1->setGeometry(20, 46, w - 40, h - 98);
    // At the minimum width of 360 this button starts at 114, just clear of the label, which ends
    // at 107. A smaller minimum would make them overlap.
    BevelButton1->setGeometry(w - 246, 14, 47, 20);
    BevelButton2->setGeometry(w - 187, 14, 44, 20);
    BevelButton3->setGeometry(w - 131, 14, 47, 20);
    BevelButton4->setGeometry(w - 72, 14, 52, 20);
    PushButton1->setGeometry(w - 89, h - 40, 69, 20);
    PushButton2->setGeometry(w - 170, h - 40, 69, 20);
}
