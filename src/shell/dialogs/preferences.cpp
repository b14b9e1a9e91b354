/*
 * Builds the preferences dialog, fills it from the application object and writes the choices back
 * on OK. The constructor lays out the controls at fixed places and then calls fillControls, which
 * runs one _Open step for each control that holds a preference. Nothing is stored while the author
 * edits: PushButton1_Action checks both numbers, hands the values to the application object,
 * announces a font change and saves. OK and Cancel both end in closeAndRefresh.
 */
#include "shell/dialogs/preferences.h"

#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/graphics/fontmapper.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/core/numbers.h"
#include "framework/core/platform.h"
#include "framework/controls/selectallfield.h"
#include "framework/core/textvalue.h"
#include "scripteditor/scriptstyle.h"
#include "shell/app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Serves both the range check and its message, so the two agree.
constexpr int maximumCards = 65535;

// The row the font pop-up opens on: the script font, or, when it is not
// installed, the family that script text is drawn in instead (not a generic
// alias such as "monospace").
QString shownFont(const QString& scriptFont)
{
    // Returns the installed list's own spelling, so a stored name that differs only in case still
    // finds its row.
    for (const QString& font : Platform::installedFonts()) {
        if (font.compare(scriptFont, Qt::CaseInsensitive) == 0)
            return font;
    }
    // QFontInfo reports the family the system really matched, which can differ from the one asked
    // for.
    return FontMapper::plainName(QFontInfo(QFont(FontMapper::family(scriptFont))).family());
}

QLabel* label(QWidget* parent, const QRect& frame, const QString& text, Qt::Alignment alignment)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(frame);
    // Vertical centring is added here, so callers pass only the horizontal part.
    control->setAlignment(alignment | Qt::AlignVCenter);
    return control;
}

QCheckBox* checkBox(QWidget* parent, const QRect& frame, const QString& caption)
{
    auto* control = new QCheckBox(caption, parent);
    control->setGeometry(frame);
    return control;
}

SelectAllField* field(QWidget* parent, const QRect& frame, int maximumLength)
{
    auto* control = new SelectAllField(parent);
    control->setGeometry(frame);
    control->setMaxLength(maximumLength);
    return control;
}
}

Preferences::Preferences(App& app) : Window(FrameKind::MovableModal), app_(app)
{
    setWindowTitle(QStringLiteral("Preferences"));
    auto* content = new QWidget(this);
    content->setFixedSize(384, 295);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Keeps the dialog at the size of its content, 384 by 295, so the fixed frames below always
    // fit and the author cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    PlainText[1] = label(content, QRect(20, 14, 90, 20), QStringLiteral("General:"), Qt::AlignRight);
    CheckBox2 = checkBox(content, QRect(120, 15, 216, 20), QStringLiteral("Open filter windows at full size"));
    PlainText[0] = label(content, QRect(121, 42, 156, 20), QStringLiteral("Default number of cards:"), Qt::AlignLeft);
    // Five characters are enough for 65535, the largest number of cards accepted.
    EditField1 = field(content, QRect(289, 42, 75, 22), 5);
    PlainText[2] = label(content, QRect(20, 84, 90, 20), QStringLiteral("Scripting font:"), Qt::AlignRight);
    PopupMenu1 = new QComboBox(content);
    PopupMenu1->setGeometry(122, 85, 242, 20);
    PlainText[4] = label(content, QRect(122, 116, 30, 20), QStringLiteral("Size:"), Qt::AlignRight);
    // Two characters are enough for the sizes 9 to 18.
    EditField3 = field(content, QRect(164, 116, 40, 22), 2);
    PlainText[5] = label(content, QRect(213, 116, 40, 20), QStringLiteral("points"), Qt::AlignLeft);
    PlainText[3] = label(content, QRect(20, 158, 90, 20), QStringLiteral("Debugging:"), Qt::AlignRight);
    CheckBox4 = checkBox(content, QRect(120, 159, 250, 20), QStringLiteral("Show variables when running game"));
    CheckBox5 = checkBox(content, QRect(120, 182, 250, 20), QStringLiteral("Show multiple compile errors"));
    CheckBox6 = checkBox(content, QRect(120, 205, 250, 20), QStringLiteral("Auto-save before running game"));
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), content);
    PushButton2->setGeometry(214, 255, 69, 20);
    PushButton2->setAutoDefault(false);
    PushButton1 = new QPushButton(QStringLiteral("OK"), content);
    PushButton1->setGeometry(295, 255, 69, 20);
    PushButton1->setDefault(true);

    QWidget* order[] = {PushButton1, PushButton2, EditField1, CheckBox2, PopupMenu1,
                        EditField3,  CheckBox4,   CheckBox5,  CheckBox6};
    // Links each control to its neighbour. Nine controls make eight pairs, and the test on i + 1
    // stops the loop before it reads past the last one.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
    // Made only by the application object, which hands it over: filled at once.
    fillControls();
}

void Preferences::fillControls()
{
    // The controls must exist before this runs. PopupMenu1_Open appends its rows without clearing
    // the pop-up, so filling the dialog a second time would list every font twice.
    EditField1_Open();
    CheckBox2_Open();
    PopupMenu1_Open();
    EditField3_Open();
    CheckBox4_Open();
    CheckBox5_Open();
    CheckBox6_Open();
}

void Preferences::keyPressEvent(QKeyEvent* event)
{
    // The dialog keys get the event first, with the OK and Cancel buttons to act on; the window
    // sees just the keys they leave.
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}

void Preferences::EditField1_Open()
{
    EditField1->setText(QString::number(app_.DefaultCards()));
    // Selected, so that typing replaces it.
    EditField1->setSelection(0, 5);
}

void Preferences::CheckBox2_Open()
{
    CheckBox2->setChecked(app_.filterFull());
}

void Preferences::PopupMenu1_Open()
{
    PopupMenu1->addItems(Platform::installedFonts());
    const QString shown = shownFont(app_.Scriptfont());
    // MatchFixedString compares whole names without regard to case, the same rule as in shownFont.
    int row = PopupMenu1->findText(shown, Qt::MatchFixedString);
    // The substitute family may be absent from the installed list. It then gets a row of its own
    // at the end, whose index is the new count less one, so the pop-up always opens on the font in
    // use.
    if (row < 0) {
        PopupMenu1->addItem(shown);
        row = PopupMenu1->count() - 1;
    }
    PopupMenu1->setCurrentIndex(row);
}

void Preferences::EditField3_Open()
{
    EditField3->setText(QString::number(app_.Scriptsize()));
}

void Preferences::CheckBox4_Open()
{
    CheckBox4->setChecked(app_.showvars());
}

void Preferences::CheckBox5_Open()
{
    CheckBox5->setChecked(app_.MultipleErrors());
}

void Preferences::CheckBox6_Open()
{
    CheckBox6->setChecked(app_.autosaverun());
}

void Preferences::PushButton1_Action()
{
    App& app = app_;
    const double cards = TextValue::Val(EditField1->text());
    // Both numbers are checked before the first setter runs. A rejected number therefore leaves
    // every preference as it was and the dialog open, with the caret at the start of the field
    // concerned.
    if (cards > maximumCards || cards < 1) {
        DialogTools::Fatal(QStringLiteral("Invalid card amount. Valid values are 1 - %1.").arg(maximumCards));
        EditField1->setCursorPosition(0);
        return;
    }
    const double size = TextValue::Val(EditField3->text());
    // Both limits are included: 9 and 18 pass, 8 and 19 do not.
    if (size > 18 || size < 9) {
        DialogTools::Fatal(QStringLiteral("Invalid font size. Valid values are 9 - 18."));
        EditField3->setCursorPosition(0);
        return;
    }
    app.setFilterFull(CheckBox2->isChecked());
    app.setShowvars(CheckBox4->isChecked());
    app.setMultipleErrors(CheckBox5->isChecked());
    app.setAutosaverun(CheckBox6->isChecked());
    app.setDefaultCards(Numbers::toInt32(cards));

    // The row the pop-up opened on is no change, also for a script font that is not installed.
    const QString font = PopupMenu1->currentText();
    // Compares with what the pop-up showed at the start, not with the stored name. If the stored
    // font is missing and a substitute is shown, pressing OK without touching font or size keeps
    // the stored name.
    if (font.compare(shownFont(app.Scriptfont()), Qt::CaseInsensitive) != 0 || app.Scriptsize() != size) {
        app.setScriptfont(font);
        app.setScriptsize(Numbers::toInt32(size));
        // Sent after both setters, since the new font and size are read back from the application
        // object.
        emit app.preferences().scriptEditor.style->Changed(app.Scriptfont(), app.Scriptsize());
    }
    // Outside the font test, because the check boxes and the number of cards need saving too.
    app.SavePreferences();
    closeAndRefresh();
}

void Preferences::PushButton2_Action()
{
    closeAndRefresh();
}

void Preferences::closeAndRefresh()
{
    // Closing comes first, so the menus are not set for a dialog that is about to go.
    close();
    MenuHandlers::EnableMenuItems();
}
