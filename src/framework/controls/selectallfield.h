#pragma once

#include <QLineEdit>
#include <functional>

// A one-line text field that knows whether it holds the keyboard focus,
// enables Edit > Select All (and Undo, Cut, Copy, Paste, Clear as they
// apply) while it does and carries them out on itself. Line ends inside its text are carriage returns.
class SelectAllField : public QLineEdit {
    Q_OBJECT
public:
    explicit SelectAllField(QWidget* parent = nullptr);

    bool HasFocus = false;
    // The owner's Select All handler: true when it has handled Select All itself.
    std::function<bool()> onSelectAll;

    int LineCount() const;
    int SelStart() const;
    int SelLength() const;
    // The position just after the selection.
    int SelEnd() const;
    void SelectAllText();
    // "Line a of n" or "Lines a-b of n" for the selection.
    QString SelectedLines() const;

    // The EditSelectAll command; false, so the window and the application
    // see the command too.
    bool _EditSelectAll_Action();
    // The menu enabling while this field holds the focus.
    void Event_EnableMenuItems();

signals:
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
