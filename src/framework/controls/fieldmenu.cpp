/*
 * Builds a fresh menu for a field each time one is asked for, with the field's state at that
 * moment deciding which items are enabled. Each item pairs a label and a shortcut with a small
 * function that gets the field when the item is chosen. The menu opens without blocking, so the
 * functions run after popup() has returned.
 */
#include "framework/controls/fieldmenu.h"

#include "framework/clipboard/clipboardformats.h"
#include "framework/controls/fieldpaste.h"
#include "framework/controls/pastedtext.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStyleHints>

namespace {

template <class Action>
void addItem(QMenu& menu, QLineEdit& field, const QString& text, QKeySequence::StandardKey key, bool enabled,
             Action action)
{
    QString shown = text;
    // The text after the tab is only displayed beside the label; no shortcut is registered on the
    // action, so the key itself does not trigger this item.
    if (key != QKeySequence::UnknownKey && QGuiApplication::styleHints()->showShortcutsInContextMenus())
        shown += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* item = menu.addAction(shown);
    item->setEnabled(enabled);
    QObject::connect(item, &QAction::triggered, &field, [field = QPointer<QLineEdit>(&field), action] {
        if (field)
            action(*field);
    });
}

}  // namespace

void FieldMenu::popup(QLineEdit& field, const QPoint& at)
{
    auto* menu = new QMenu(&field);
    // The menu is still open when this method returns, so it lives on the heap and deletes itself
    // on closing; as a child of the field it also goes if the field goes first.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selection = field.hasSelectedText();
    // A password field gives nothing away.
    const bool shown = field.echoMode() == QLineEdit::Normal;
    const bool empty = field.text().isEmpty();
    addItem(*menu, field, QLineEdit::tr("&Undo"), QKeySequence::Undo, field.isUndoAvailable(),
            [](QLineEdit& f) { f.undo(); });
    addItem(*menu, field, QLineEdit::tr("&Redo"), QKeySequence::Redo, field.isRedoAvailable(),
            [](QLineEdit& f) { f.redo(); });
    menu->addSeparator();
    addItem(*menu, field, QLineEdit::tr("Cu&t"), QKeySequence::Cut, selection && shown,
            [](QLineEdit& f) { f.cut(); });
    addItem(*menu, field, QLineEdit::tr("&Copy"), QKeySequence::Copy, selection && shown,
            [](QLineEdit& f) { f.copy(); });
    addItem(*menu, field, QLineEdit::tr("&Paste"), QKeySequence::Paste,
            ClipboardFormats::clipboardMayOffer(PastedText::formats(false)),
            [](QLineEdit& f) { FieldPaste::paste(f); });
    // Deleting reveals nothing, so unlike Cut and Copy this stays available in a password field.
    addItem(*menu, field, QLineEdit::tr("Delete"), QKeySequence::UnknownKey, selection,
            [](QLineEdit& f) { f.del(); });
    menu->addSeparator();
    // Disabled once everything is selected: with "abc" selected in "abcd" it is still enabled.
    addItem(*menu, field, QLineEdit::tr("Select All"), QKeySequence::SelectAll,
            !empty && field.selectedText() != field.text(), [](QLineEdit& f) { f.selectAll(); });
    menu->popup(at);
}
