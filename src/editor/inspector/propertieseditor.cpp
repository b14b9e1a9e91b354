// The inspector window: its pages and controls, its place, the switch
// between pages and the sound popups that the pages share.
#include "editor/inspector/propertieseditor.h"

#include "editor/document/editorsettings.h"
#include "editor/document/carddocument.h"
#include "editor/document/cardview.h"
#include "editor/palettes/information.h"
#include "framework/controls/colorwell.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/controls/numberfield.h"
#include "framework/core/numbers.h"
#include "framework/core/osxspecificmethods.h"
#include "framework/core/platform.h"
#include "framework/controls/selectallfield.h"
#include "framework/core/textvalue.h"
#include "framework/windows/windowmodule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <algorithm>

namespace {
// The panel's pages lie 5 pixels in from the window's corner; the tables
// give window positions.
constexpr int inset = 5;
// The page panel plus the inset on both sides: 200 + 2 * 5 = 210 wide and 273 + 2 * 5 = 283 high.
constexpr int windowWidth = 210;
constexpr int startHeight = 283;
// The go-to-card fields are stored in 16 bits.
constexpr int32_t lastStoredCard = 65535;
}

// Builds the pages once; later code switches between them and refills their controls. The document
// is held through a pointer that is checked before use, because this window can outlive it.
PropertiesEditor::PropertiesEditor(CardDocument& document, CardView& view)
    : Window(FrameKind::FloatingPalette), document_(&document), view_(view), settings_(document.settings())
{
    // CustomizeWindowHint lets the title bar's parts be chosen one by one; here the title bar
    // stays and the close button goes.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    // No menu bar of its own: the menus' command keys work here too.
    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    // Showing the palette (also when the project window comes back to the
    // front) leaves the keyboard where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The small system font: sizes of the layout are in pixels, as its points are.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(windowWidth, startHeight);

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setGeometry(inset, inset, 200, 273);
    QWidget* pages[4];
    // The order of adding gives the page indexes that ButtonPage, ClickAreaPage, CardPage and
    // BlankPage must match. The panel takes ownership of each page. BlankPage gets no controls, as
    // ChangePanel relies on an empty page.
    for (QWidget*& page : pages) {
        page = new QWidget;
        PagePanel1->addWidget(page);
    }
    // All pages are filled before any handler is connected, so the starting checks and popup rows
    // set nothing off.
    makeButtonPage(pages[ButtonPage]);
    makeClickAreaPage(pages[ClickAreaPage]);
    makeCardPage(pages[CardPage]);
    PagePanel1->setCurrentIndex(ButtonPage);
    connectButtonPage();
    connectClickAreaPage();
    connectCardPage();
    // Sounds that came or went are listed anew; a renamed sound or a sprite
    // change leaves the popups alone.
    connect(&document.projectDocument(), &ProjectDocument::mediaChanged, this, [this] {
        if (document_ && document_->project()->Sounds.count() != soundsListed_)
            Framework::guard([this] { UpdateSound(); });
    });
}

PropertiesEditor::~PropertiesEditor() = default;

void PropertiesEditor::Open()
{
    // The controls' own opening: the button page's sound popup lists the
    // sounds, and the card layout controls serve only the layouts with text
    // and buttons.
    BuildSound(BTNSoundToPlay, QByteArray());
    // No sound is selected yet, so this switches the pause and loop boxes off.
    soundRule(BTNSoundToPlay, BTNpauseSnd, BTNloopSound);
    const CardDocument* document = document_.data();
    // The four controls below are enabled for window sizes under 4, and also when there is no
    // document to ask.
    const bool textLayout = !document || document->project()->Settings.WindowSize < 4;
    // The casts give the list one element type, as the controls are of different classes.
    for (QWidget* control : {static_cast<QWidget*>(CARDbuttons), static_cast<QWidget*>(CARDwide),
                             static_cast<QWidget*>(CARDFramePic), static_cast<QWidget*>(CARDFrameText)})
        control->setEnabled(textLayout);
    CARDcolor->draw();

    settings_.propertiesopen = true;
    // The default place is used only when the stored one could not be applied. Close writes
    // PropPos in the form that is read here.
    if (!WindowModule::MoveWindowToString(this, settings_.PropPos))
        DefaultPos();
    show();
}

void PropertiesEditor::Close()
{
    settings_.propertiesopen = false;
    settings_.PropPos = WindowModule::GetWindowString(this);
}

// Lets go of the button, click area and card being shown. Until one is set again, UpdateSound
// leaves the popups as they are.
void PropertiesEditor::NilMeOut()
{
    MyButton.reset();
    MyCA.reset();
    MyCard.reset();
}

// Switches to another page and gives the window that page's height. The empty page is shown during
// the resize, so no controls are seen cut off or over a gap. Asking for the page already shown
// does nothing, even with a different height.
void PropertiesEditor::ChangePanel(int page, int height)
{
    if (PagePanel1->currentIndex() == page)
        return;
    PagePanel1->setCurrentIndex(BlankPage);
    // Paints the empty page at once; a queued update could come only after the resize.
    PagePanel1->repaint();
    // setFixedSize has pinned both the minimum and the maximum size, so both are lifted for the
    // resize and pinned again at the new height.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    OSXSpecificMethods::SmoothResize(this, width(), height, 1);
    setFixedSize(width(), height);
    PagePanel1->setCurrentIndex(page);
}

// Puts the window 6 pixels from the right edge of the main screen: on a screen 1440 wide, a 210
// wide window starts at 1440 - 210 - 6 = 1224.
void PropertiesEditor::DefaultPos()
{
    const QSize screen = Platform::mainScreenSize();
    int top = 45;
    if (screen.height() > 624) {
        // Below the picture information palette.
        const Window* information = document_ ? view_.informationPalette() : nullptr;
        // QRect::bottom() is the last row inside the rectangle, hence the + 1; the other 25 leave
        // a gap. A palette from 45 that is 100 high has its bottom at 144, so this window starts
        // at 170.
        top = information ? information->geometry().bottom() + 1 + 25 : 45;
    }
    setGeometry(QRect(QPoint(screen.width() - width() - 6, top), size()));
}

// Fills a popup with None, a separator and the project's sounds, then selects the named one. Sound
// i, counted from 1, sits in row i + 1, so the first sound is in row 2; preview undoes the same
// shift. The count is kept in soundsListed_ for the mediaChanged check.
void PropertiesEditor::BuildSound(QComboBox* popup, const QByteArray& soundName)
{
    // Clearing, adding and selecting would each emit currentIndexChanged and run the popup's
    // handler as if the user had chosen a sound. The block lasts until the function returns, so it
    // covers the final selection too.
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItem(QStringLiteral("None"));
    popup->insertSeparator(1);
    // An empty name selects None. A name that matches no sound leaves -1, which shows no row at
    // all rather than a wrong one.
    int selected = soundName.isEmpty() ? 0 : -1;
    const QString wanted = QString::fromUtf8(soundName);
    if (CardDocument* document = document_.data()) {
        soundsListed_ = document->project()->Sounds.count();
        for (int i = 1; i <= document->project()->Sounds.count(); ++i) {
            const QString name = QString::fromUtf8(document->project()->Sounds[i]->name);
            popup->addItem(name);
            // Case is ignored. If several names match, the last one is selected, as the loop runs
            // on.
            if (!wanted.isEmpty() && name.compare(wanted, Qt::CaseInsensitive) == 0)
                selected = i + 1;
        }
    }
    popup->setCurrentIndex(selected);
}

// Rebuilds the sound popup of the visible page only, from the sound name stored in its object, and
// sets the boxes that depend on it. Without an object nothing is rebuilt and soundsListed_ keeps
// its old count.
void PropertiesEditor::UpdateSound()
{
    switch (PagePanel1->currentIndex()) {
    case ButtonPage:
        if (MyButton) {
            BuildSound(BTNSoundToPlay, MyButton->PlaySound);
            soundRule(BTNSoundToPlay, BTNpauseSnd, BTNloopSound);
        }
        break;
    case ClickAreaPage:
        if (MyCA) {
            BuildSound(CAsoundToPlay, MyCA->playSound);
            soundRule(CAsoundToPlay, CApausesnd, CAloopsound);
        }
        break;
    case CardPage:
        if (MyCard) {
            BuildSound(CARDSoundToPlay, MyCard->PlaySound);
            soundRule(CARDSoundToPlay, CARDpauseSound, CARDloopSound);
        }
        break;
    default:
        break;
    }
}

// Pause and loop make sense only with a sound. Row 0 is None and -1 is a name not in the list, so
// both disable the boxes; their check marks are not touched.
void PropertiesEditor::soundRule(const QComboBox* popup, QCheckBox* pause, QCheckBox* loop)
{
    const bool chosen = popup->currentIndex() > 0;
    pause->setEnabled(chosen);
    loop->setEnabled(chosen);
}

// Gives the name to store for the popup's choice, empty for None or no selection. The text is
// compared as well as the row, so a sound that is itself called None, in any case, also counts as
// no sound.
QByteArray PropertiesEditor::chosenSound(const QComboBox* popup)
{
    const QString text = popup->currentIndex() > 0 ? popup->currentText() : QString();
    if (text.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        return {};
    return text.toUtf8();
}

// Plays the chosen sound, or stops the one playing when None is chosen.
void PropertiesEditor::preview(const QComboBox* popup) const
{
    CardDocument* document = document_.data();
    if (!document)
        return;
    SoundPreview& preview = document->projectDocument().soundPreview();
    // Takes off the None and separator rows: row 2 is sound 1, row 3 is sound 2.
    const int sound = popup->currentIndex() - 1;
    if (chosenSound(popup).isEmpty()) {
        preview.Stop();
        return;
    }
    // The list may be older than the project's sounds, so the index is checked against the present
    // count before it is used.
    if (sound < 1 || sound > document->project()->Sounds.count())
        return;
    for (const ProblemReport& problem : preview.Play(document->project()->Sounds[sound]))
        DialogTools::Show(problem);
}

// Turns typed text into a card number that fits the stored field: 70000 becomes 65535 and a
// negative number becomes 0.
int32_t PropertiesEditor::goToCardValue(const QString& text)
{
    return std::clamp(Numbers::toInt32(TextValue::Val(text)), 0, lastStoredCard);
}

// Writes to the field only if its text differs from the plain number, so a field that is already
// right is not disturbed. For a stored 7, the text "007" is replaced by "7".
void PropertiesEditor::showStored(NumberField* field, int32_t stored)
{
    if (goToCardValue(field->text()) != stored || field->text() != QString::number(stored))
        field->setText(QString::number(stored));
}

void PropertiesEditor::markChanged()
{
    if (CardDocument* document = document_.data())
        document->SetAltered(true);
}

// toggled is emitted for setChecked in code as well as for clicks, so the handler also runs when a
// box is filled from an object, unless signals are blocked.
void PropertiesEditor::onToggle(QCheckBox* box, void (PropertiesEditor::*handler)())
{
    connect(box, &QCheckBox::toggled, this,
            [this, handler] { Framework::guard([this, handler] { (this->*handler)(); }); });
}

// Like toggled, currentIndexChanged also fires when code changes the row, which is why BuildSound
// blocks the popup's signals.
void PropertiesEditor::onChange(QComboBox* popup, void (PropertiesEditor::*handler)())
{
    connect(popup, &QComboBox::currentIndexChanged, this,
            [this, handler] { Framework::guard([this, handler] { (this->*handler)(); }); });
}

// clicked comes from a press by the user or a call to click(), not from changes to the button's
// state.
void PropertiesEditor::onPush(QPushButton* button, void (PropertiesEditor::*handler)())
{
    connect(button, &QPushButton::clicked, this,
            [this, handler] { Framework::guard([this, handler] { (this->*handler)(); }); });
}

// Makes a right-aligned caption and files it in GenericText under index. Each label needs an index
// of its own, since a repeated one would replace the earlier pointer; the three pages use 0 to 5,
// 6 to 11 and 12 to 16.
QLabel* PropertiesEditor::label(QWidget* page, int index, const QString& text, const QRect& frame)
{
    auto* made = new QLabel(text, page);
    made->setObjectName(QStringLiteral("GenericText"));
    // Right-aligned: a text wider than its box grows to the left, over the
    // empty margin, and lets clicks through to any control there.
    QRect box = frame.translated(-inset, -inset);
    // setLeft moves only the left edge and keeps the right one: a frame from 63 that is 63 wide
    // becomes 58 to 120 on the page, then 0 to 120.
    box.setLeft(0);
    made->setGeometry(box);
    made->setAttribute(Qt::WA_TransparentForMouseEvents);
    made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette black = made->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    made->setPalette(black);
    GenericText[size_t(index)] = made;
    return made;
}

namespace {
// Names the control and shifts its frame from window to page coordinates: {67, 63} lands at (62,
// 58). It returns the control with its own type, so making and placing fit in one expression.
template <class Control>
Control* place(Control* control, const char* name, const QRect& frame)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(frame.translated(-inset, -inset));
    return control;
}

QCheckBox* checkBox(QWidget* page, const char* name, const QString& text, const QRect& frame, bool checked = false,
                    bool enabled = true)
{
    auto* box = place(new QCheckBox(text, page), name, frame);
    box->setChecked(checked);
    box->setEnabled(enabled);
    return box;
}

QComboBox* popup(QWidget* page, const char* name, const QStringList& rows, const QRect& frame)
{
    auto* menu = place(new QComboBox(page), name, frame);
    menu->addItems(rows);
    menu->setCurrentIndex(0);
    return menu;
}

QPushButton* pushButton(QWidget* page, const char* name, const QString& text, const QRect& frame)
{
    auto* button = place(new QPushButton(text, page), name, frame);
    // Keeps the button from becoming a dialog's default when it has the focus.
    button->setAutoDefault(false);
    return button;
}

const QStringList menuActions = {QStringLiteral("New Game"), QStringLiteral("Open Game"), QStringLiteral("Save Game"),
                                 QStringLiteral("Quit Game"), QStringLiteral("About Game")};
const QString edit = QStringLiteral("Edit\u2026");
}

// Lays out the page for a card button. The sound popup starts with None alone, and the real list
// comes from BuildSound; pause and loop start disabled, as soundRule would have them for None.
void PropertiesEditor::makeButtonPage(QWidget* page)
{
    label(page, 0, QStringLiteral("Status:"), {10, 8, 50, 18});
    BTNenabled = checkBox(page, "BTNenabled", QStringLiteral("Enabled"), {65, 8, 133, 18}, true);
    BTNvisible = checkBox(page, "BTNvisible", QStringLiteral("Visible"), {65, 30, 133, 18}, true);
    label(page, 1, QStringLiteral("Caption:"), {10, 63, 50, 18});
    BTNcaption = place(new SelectAllField(page), "BTNcaption", {67, 63, 133, 19});
    BTNcaption->setMaxLength(63);
    BTNbold = checkBox(page, "BTNbold", QStringLiteral("B"), {65, 86, 32, 18});
    BTNitalic = checkBox(page, "BTNitalic", QStringLiteral("I"), {115, 86, 32, 18});
    BTNunder = checkBox(page, "BTNunder", QStringLiteral("U"), {163, 86, 32, 18});
    // The font is fetched afresh for each box, so every box shows just the one style it stands
    // for.
    QFont styled = BTNbold->font();
    styled.setBold(true);
    BTNbold->setFont(styled);
    styled = BTNitalic->font();
    styled.setItalic(true);
    BTNitalic->setFont(styled);
    styled = BTNunder->font();
    styled.setUnderline(true);
    BTNunder->setFont(styled);
    label(page, 2, QStringLiteral("Sound:"), {10, 119, 50, 18});
    BTNSoundToPlay = popup(page, "BTNSoundToPlay", {QStringLiteral("None")}, {67, 119, 133, 18});
    BTNpauseSnd = checkBox(page, "BTNpauseSnd", QStringLiteral("Pause until done"), {65, 143, 133, 18}, false, false);
    BTNloopSound = checkBox(page, "BTNloopSound", QStringLiteral("Looping"), {65, 165, 133, 18}, false, false);
    label(page, 3, QStringLiteral("Action:"), {10, 198, 50, 18});
    // Has no caption of its own; the popup beside it names the action.
    BTNdoMenu = checkBox(page, "BTNdoMenu", QString(), {65, 198, 20, 18});
    BTNmenuToDo = popup(page, "BTNmenuToDo", menuActions, {88, 198, 112, 18});
    label(page, 4, QStringLiteral("Go to card:"), {63, 225, 63, 18});
    BTNgoToCard = place(new NumberField(page), "BTNgoToCard", {138, 225, 62, 19});
    // Four characters keep a typed number at 9999 or less, well under the stored limit.
    BTNgoToCard->setMaxLength(4);
    label(page, 5, QStringLiteral("Script:"), {90, 251, 36, 13});
    BTNScriptEdit = pushButton(page, "BTNScriptEdit", edit, {138, 249, 52, 18});

    // Each call puts its second control straight after its first, so the pairs must stay in chain
    // order; a pair moved or left out breaks the sequence.
    QWidget::setTabOrder(BTNenabled, BTNvisible);
    QWidget::setTabOrder(BTNvisible, BTNcaption);
    QWidget::setTabOrder(BTNcaption, BTNbold);
    QWidget::setTabOrder(BTNbold, BTNitalic);
    QWidget::setTabOrder(BTNitalic, BTNunder);
    QWidget::setTabOrder(BTNunder, BTNSoundToPlay);
    QWidget::setTabOrder(BTNSoundToPlay, BTNpauseSnd);
    QWidget::setTabOrder(BTNpauseSnd, BTNloopSound);
    QWidget::setTabOrder(BTNloopSound, BTNdoMenu);
    QWidget::setTabOrder(BTNdoMenu, BTNgoToCard);
    QWidget::setTabOrder(BTNgoToCard, BTNScriptEdit);
    QWidget::setTabOrder(BTNScriptEdit, BTNmenuToDo);
}

// Lays out the page for a click area, with the same sound, action and card controls as the button
// page but its own set of widgets. UpdateSound refills only the page in view, so neither popup can
// stand in for the other.
void PropertiesEditor::makeClickAreaPage(QWidget* page)
{
    label(page, 6, QStringLiteral("Status:"), {10, 8, 50, 18});
    CAEnabled = checkBox(page, "CAEnabled", QStringLiteral("Enabled"), {65, 8, 133, 18}, true);
    label(page, 7, QStringLiteral("Behavior:"), {10, 41, 50, 18});
    CAInvert = checkBox(page, "CAInvert", QStringLiteral("Darken on press"), {65, 41, 133, 18}, true);
    CAImmediate = checkBox(page, "CAImmediate", QStringLiteral("Immediate"), {65, 63, 133, 18}, true);
    label(page, 8, QStringLiteral("Sound:"), {10, 98, 50, 18});
    CAsoundToPlay = popup(page, "CAsoundToPlay", {QStringLiteral("None")}, {67, 98, 133, 18});
    CApausesnd = checkBox(page, "CApausesnd", QStringLiteral("Pause until done"), {65, 122, 133, 18}, false, false);
    CAloopsound = checkBox(page, "CAloopsound", QStringLiteral("Looping"), {65, 144, 133, 18}, false, false);
    label(page, 9, QStringLiteral("Action:"), {10, 177, 50, 18});
    CAdomenu = checkBox(page, "CAdomenu", QString(), {65, 177, 20, 18});
    CAmenutodo = popup(page, "CAmenutodo", menuActions, {88, 177, 112, 18});
    label(page, 10, QStringLiteral("Go to card:"), {64, 204, 63, 18});
    CAgotocard = place(new NumberField(page), "CAgotocard", {139, 204, 62, 19});
    CAgotocard->setMaxLength(4);
    DeleteCA = pushButton(page, "DeleteCA", QStringLiteral("Delete"), {10, 227, 44, 19});
    QFont eleven = DeleteCA->font();
    eleven.setPixelSize(11);
    DeleteCA->setFont(eleven);
    // Takes no keyboard focus, so tabbing cannot land on Delete; it is left out of the tab chain
    // below for the same reason.
    DeleteCA->setFocusPolicy(Qt::NoFocus);
    label(page, 11, QStringLiteral("Script:"), {64, 228, 63, 18});
    CAScriptEdit = pushButton(page, "CAScriptEdit", edit, {139, 228, 52, 18});

    QWidget::setTabOrder(CAEnabled, CAInvert);
    QWidget::setTabOrder(CAInvert, CAsoundToPlay);
    QWidget::setTabOrder(CAsoundToPlay, CApausesnd);
    QWidget::setTabOrder(CApausesnd, CAloopsound);
    // Immediate comes after the sound controls here, although it is placed above them on the page.
    QWidget::setTabOrder(CAloopsound, CAImmediate);
    QWidget::setTabOrder(CAImmediate, CAdomenu);
    QWidget::setTabOrder(CAdomenu, CAmenutodo);
    QWidget::setTabOrder(CAmenutodo, CAgotocard);
    QWidget::setTabOrder(CAgotocard, CAScriptEdit);
}

// Lays out the page for the card itself. Open enables or disables the buttons popup and the wide
// and frame boxes according to the project's window size; the background and sound controls are
// not part of that rule.
void PropertiesEditor::makeCardPage(QWidget* page)
{
    label(page, 12, QStringLiteral("Buttons:"), {10, 8, 50, 18});
    // The row is not the number of buttons: row 1 means 6 buttons and row 5 means none. Code that
    // reads or sets this popup must convert between the two.
    CARDbuttons = popup(page, "CARDbuttons",
                        {QStringLiteral("8 buttons"), QStringLiteral("6 buttons"), QStringLiteral("4 buttons"),
                         QStringLiteral("3 buttons"), QStringLiteral("2 buttons"), QStringLiteral("0 buttons")},
                        {67, 8, 133, 18});
    label(page, 13, QStringLiteral("Window:"), {10, 41, 50, 18});
    CARDwide = checkBox(page, "CARDwide", QStringLiteral("Wide picture"), {65, 41, 133, 18}, true);
    CARDFramePic = checkBox(page, "CARDFramePic", QStringLiteral("Frame picture"), {65, 63, 125, 18}, true);
    CARDFrameText = checkBox(page, "CARDFrameText", QStringLiteral("Frame text"), {65, 85, 133, 18}, true);
    label(page, 14, QStringLiteral("Background:"), {67, 107, 66, 18});
    CARDcolor = place(new ColorWell(page), "CARDcolor", {139, 107, 51, 18});
    // The colour well takes no focus, so it has no place in the tab chain below.
    CARDcolor->setFocusPolicy(Qt::NoFocus);
    label(page, 15, QStringLiteral("Sound:"), {10, 140, 50, 18});
    CARDSoundToPlay = popup(page, "CARDSoundToPlay", {QStringLiteral("None")}, {67, 140, 133, 18});
    CARDpauseSound =
        checkBox(page, "CARDpauseSound", QStringLiteral("Pause until done"), {65, 164, 133, 18}, false, false);
    CARDloopSound = checkBox(page, "CARDloopSound", QStringLiteral("Looping"), {65, 186, 80, 18}, false, false);
    label(page, 16, QStringLiteral("Scripting:"), {10, 219, 50, 18});
    CARDScriptEdit = pushButton(page, "CARDScriptEdit", edit, {68, 219, 52, 18});

    // The tab order visits the two frame boxes before Wide picture, which stands above them.
    QWidget::setTabOrder(CARDbuttons, CARDFramePic);
    QWidget::setTabOrder(CARDFramePic, CARDFrameText);
    QWidget::setTabOrder(CARDFrameText, CARDwide);
    QWidget::setTabOrder(CARDwide, CARDSoundToPlay);
    QWidget::setTabOrder(CARDSoundToPlay, CARDpauseSound);
    QWidget::setTabOrder(CARDpauseSound, CARDloopSound);
    QWidget::setTabOrder(CARDloopSound, CARDScriptEdit);
}
