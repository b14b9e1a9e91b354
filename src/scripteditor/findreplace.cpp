/*
 * Searches and edits the text area that SelectAllArea::findFocus names, working on a copy of its
 * text and moving its selection to each hit. The four button actions start with
 * targetWithOccurrence, which beeps and gives null unless the text holds at least one hit, so
 * their wrapped searches cannot come up empty. The enabled state of the buttons depends on both
 * the find text and whether the target is read-only, and findtxt_TextChange and stuff share that
 * work. Close saves the two texts in static members, from which the next window fills its fields.
 */
#include "scripteditor/findreplace.h"

#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/controls/selectallarea.h"
#include "framework/windows/windowplacement.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first occurrence of the search text at from or later that does not lie
// wholly inside [skipStart, skipEnd); -1 when none.
qsizetype findFrom(const QString& text, const QString& search, qsizetype from, qsizetype skipStart = 0,
                   qsizetype skipEnd = 0)
{
    // An empty search text would match at every position. It counts as not found, so
    // targetWithOccurrence beeps on an empty find field.
    if (search.isEmpty())
        return -1;
    qsizetype found = text.indexOf(search, from, Qt::CaseInsensitive);
    // With the skip range 10 to 16, a three-letter hit at 12 ends at 15 and is passed over, while
    // one at 14 ends at 17 and counts. The default range of 0 to 0 passes over nothing.
    while (found >= 0 && found >= skipStart && found + search.size() <= skipEnd)
        found = text.indexOf(search, found + 1, Qt::CaseInsensitive);
    return found;
}

void replaceSelection(SelectAllArea* target, const QString& replacement)
{
    // textCursor returns a copy, so it must be set back after the edit. insertText first deletes
    // the selected text and leaves the caret behind the new text, which is where a further Replace
    // goes on.
    QTextCursor cursor = target->textCursor();
    cursor.insertText(replacement);
    target->setTextCursor(cursor);
}

QLabel* label(const QString& text, QWidget* parent, const QRect& place)
{
    auto* shown = new QLabel(text, parent);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setGeometry(place);
    return shown;
}

// A button answers clicks and never takes the focus, so Tab goes from
// field to field and the typing stays in the fields.
QPushButton* button(const QString& caption, QWidget* parent, const QRect& place)
{
    auto* pushed = new QPushButton(caption, parent);
    pushed->setGeometry(place);
    pushed->setFocusPolicy(Qt::NoFocus);
    return pushed;
}
}

FindReplace::FindReplace() : Window(FrameKind::Document)
{
    setWindowTitle(QStringLiteral("Find/Replace"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Ties the window to the layout's size hint, which comes from the fixed 500 by 130 content, so
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    auto* content = new QWidget(this);
    content->setFixedSize(500, 130);
    layout->addWidget(content);

    StaticText1 = label(QStringLiteral("Find:"), content, QRect(20, 14, 85, 22));
    findtxt = new QLineEdit(content);
    findtxt->setGeometry(117, 14, 363, 22);
    PushButton1 = button(QStringLiteral("Next"), content, QRect(401, 90, 79, 20));
    PushButton1->setDefault(true);
    StaticText2 = label(QStringLiteral("Replace with:"), content, QRect(20, 48, 85, 22));
    reptxt = new QLineEdit(content);
    reptxt->setGeometry(117, 49, 363, 22);
    rpl = button(QStringLiteral("Replace"), content, QRect(131, 90, 79, 20));
    rplall = button(QStringLiteral("Replace All"), content, QRect(20, 90, 99, 20));
    PushButton2 = button(QStringLiteral("Previous"), content, QRect(310, 90, 79, 20));
    setTabOrder(findtxt, reptxt);

    // Only the replacement text is restored at once; the search text waits for Timer1.
    reptxt->setText(lastreplace);

    const auto bind = [this](QPushButton* pushed, void (FindReplace::*action)()) {
        connect(pushed, &QPushButton::clicked, this, [this, action] { Framework::guard([this, action] { (this->*action)(); }); });
    };
    bind(PushButton1, &FindReplace::PushButton1_Action);
    bind(PushButton2, &FindReplace::PushButton2_Action);
    bind(rpl, &FindReplace::rpl_Action);
    bind(rplall, &FindReplace::rplall_Action);
    connect(findtxt, &QLineEdit::textChanged, this, [this] { findtxt_TextChange(); });
    // Return in either field searches on.
    connect(findtxt, &QLineEdit::returnPressed, PushButton1, &QPushButton::click);
    // click() has no effect on a disabled button, so Return does nothing while the find field is
    // empty.
    connect(reptxt, &QLineEdit::returnPressed, PushButton1, &QPushButton::click);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
    Timer1->start();

    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] {
        close();
        return true;
    });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

FindReplace* FindReplace::ShowFindReplace(WindowSlot<FindReplace>& slot)
{
    // Qt sets WA_Moved on a window that has been given a position; such a window stays where it
    // is, and only one not yet placed is centred.
    FindReplace* window = slot.open();
    // A dialog of the script it searches, not a document of its own.
    if (!window->testAttribute(Qt::WA_Moved))
        WindowPlacement::centreOnOwner(window);
    window->show();
    window->raise();
    window->activateWindow();
    // The Find command names its text area just after showing the window.
    QTimer::singleShot(0, window, [window] { window->stuff(); });
    return window;
}

// The caller gets the same copy of the text that was checked here, so a non-null result means that
// a search from position 0 will succeed.
SelectAllArea* FindReplace::targetWithOccurrence(QString* text) const
{
    SelectAllArea* target = SelectAllArea::findFocus();
    if (target)
        *text = target->Text();
    if (!target || findFrom(*text, findtxt->text(), 0) < 0) {
        DialogTools::Beep();
        return nullptr;
    }
    return target;
}

void FindReplace::PushButton1_Action()
{
    QString text;
    SelectAllArea* target = targetWithOccurrence(&text);
    if (!target)
        return;
    const QString search = findtxt->text();
    // Starting at the selection's end moves past the current hit. In "abcabc" with the first "abc"
    // selected the search starts at 3 and finds 3; the next one starts at 6, finds nothing and
    // wraps round to 0.
    qsizetype found = findFrom(text, search, target->SelEnd());
    if (found < 0)
        found = findFrom(text, search, 0);
    target->setSelection(int(found), int(search.size()));
}

void FindReplace::PushButton2_Action()
{
    QString text;
    SelectAllArea* target = targetWithOccurrence(&text);
    if (!target)
        return;
    const QString search = findtxt->text();
    // The occurrence that ends nearest before the selection start, else the last one.
    const qsizetype latestStart = target->SelStart() - search.size();
    // lastIndexOf takes the latest start allowed: with the selection at 10 and a three-letter
    // search that is 7. A negative start must not reach it, because Qt counts negative positions
    // from the end of the text.
    qsizetype found = latestStart >= 0 ? text.lastIndexOf(search, latestStart, Qt::CaseInsensitive) : -1;
    if (found < 0)
        found = text.lastIndexOf(search, -1, Qt::CaseInsensitive);
    target->setSelection(int(found), int(search.size()));
}

void FindReplace::rpl_Action()
{
    QString text;
    SelectAllArea* target = targetWithOccurrence(&text);
    if (!target)
        return;
    if (target->isReadOnly()) {
        DialogTools::Beep();
        return;
    }
    const QString search = findtxt->text();
    // Starts at the selection's start, not its end, so a hit that Next has just selected is the
    // one replaced.
    qsizetype found = findFrom(text, search, target->SelStart());
    if (found < 0)
        found = findFrom(text, search, 0);
    target->setSelection(int(found), int(search.size()));
    replaceSelection(target, reptxt->text());
}

void FindReplace::rplall_Action()
{
    QString text;
    // Held as a QPointer so that the test after Framework::yield sees null when the area has gone
    // in the meantime.
    QPointer<SelectAllArea> target = targetWithOccurrence(&text);
    if (!target)
        return;
    if (target->isReadOnly()) {
        DialogTools::Beep();
        return;
    }
    const QString search = findtxt->text();
    const QString replacement = reptxt->text();
    // After each replacement the search goes on where an occurrence can
    // have formed with the text before it, passing over occurrences that lie
    // wholly inside the text just inserted: so it ends, also when the
    // replacement holds the search text.
    qsizetype found = findFrom(text, search, 0);
    while (found >= 0) {
        target->setSelection(int(found), int(search.size()));
        replaceSelection(target, replacement);
        Framework::yield();
        if (!target || target->isReadOnly())
            return;
        // The text is read anew because the replacement, and whatever ran during the yield,
        // changed it. Replacing "ab" by "b" in "aabb" hits 1 and leaves "abb"; the search then
        // resumes at max(0, 1 - 2 + 1) = 0, finds the newly formed "ab" there and leaves "bb".
        text = target->Text();
        found = findFrom(text, search, std::max<qsizetype>(0, found - search.size() + 1), found,
                         found + replacement.size());
    }
}

void FindReplace::findtxt_TextChange()
{
    const bool any = !findtxt->text().isEmpty();
    PushButton1->setEnabled(any);
    PushButton2->setEnabled(any);
    // stuff disables the replacement field for a read-only target; this test keeps typing in the
    // find field from switching the replace buttons back on.
    if (reptxt->isEnabled()) {
        rpl->setEnabled(any);
        rplall->setEnabled(any);
    }
}

void FindReplace::Timer1_Action()
{
    findtxt->setText(lastfind);
    // setText sends no textChanged when the text stays the same, as with an empty last search, so
    // the buttons are updated by a direct call.
    findtxt_TextChange();
}

void FindReplace::stuff()
{
    const SelectAllArea* target = SelectAllArea::findFocus();
    // Having no target counts as editable; the button actions then beep instead.
    const bool editable = !target || !target->isReadOnly();
    reptxt->setEnabled(editable);
    rpl->setEnabled(editable && !findtxt->text().isEmpty());
    rplall->setEnabled(editable && !findtxt->text().isEmpty());
    QPalette colours = StaticText2->palette();
    colours.setColor(QPalette::WindowText, editable ? palette().color(QPalette::WindowText) : QColor(120, 120, 120));
    StaticText2->setPalette(colours);
}

void FindReplace::Close()
{
    lastfind = findtxt->text();
    lastreplace = reptxt->text();
}

bool FindReplace::event(QEvent* event)
{
    // The target may have changed while another window was in front.
    if (event->type() == QEvent::WindowActivate)
        stuff();
    return Window::event(event);
}

void FindReplace::Event_EnableMenuItems()
{
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(MenuItemNames::FileClose))
            item->setEnabled(true);
    }
}
