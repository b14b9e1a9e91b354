#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <memory>

class ErrorWindow;
class QMimeData;

// The multi-line text area under every editable text area: it knows whether
// it holds the keyboard focus, carries out Edit > Select All and Edit > Find
// (and Undo, Cut, Copy, Paste and Clear while it has the focus),
// reports and selects lines, and shows an error note under a line. Lines do
// not wrap. Line ends in its text are carriage returns; line numbers that
// callers pass count from 1, the scroll position (first visible line) from 0.
// A paste or a drop takes only the text it offers; whether another program's
// clipboard offers text is told without waiting on it. A drop that brings no
// text is not accepted (TextDrop).
class SelectAllArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SelectAllArea(QWidget* parent = nullptr);
    ~SelectAllArea() override;

    bool HasFocus = false;
    // The last note this area opened; empty once that note has closed.
    QPointer<ErrorWindow> myErrWindow;
    // The owner's Select All handler: true when it has handled Select All itself.
    std::function<bool()> onSelectAll;

    QString Text() const;
    void setText(const QString& text);

    int LineCount() const;
    int SelStart() const;
    int SelLength() const;
    // The position just after the selection.
    int SelEnd() const;
    void setSelection(int start, int length);
    void SelectAllText();
    // "Line a of n" or "Lines a-b of n" for the selection.
    QString SelectedLines() const;

    int ScrollPosition() const;
    void setScrollPosition(int line);

    // Scrolls line n to the top and selects it with its line end.
    void SelectLine(int line);
    // Selects line n and opens an error note with the message just below it,
    // closing this area's previous note first.
    void ShowError(int line, const QString& message);
    // Closes this area's note, if it is open.
    void KillMyError();

    // The Select All and Find commands; false, so the window and the
    // application see the command too.
    bool _EditSelectAll_Action();
    bool _FindMenuItem_Action();
    void Event_EnableMenuItems();

    // The text area that the find and replace window acts on.
    static SelectAllArea* findFocus();
    // Shows the find and replace window (creating it when needed). A seam:
    // the text areas sit in the framework, below the script editor that owns
    // that window, and any of them takes the Find command; the shell fills it
    // in at start-up.
    static void setFindWindowOpener(std::function<void()> open);

signals:
    void GotFocus();
    void LostFocus();
    void SelChange();
    void TextChange();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Event_SelChange();
    void Event_TextChange();

    // The text of the drop being made, read before the area's own drop.
    std::unique_ptr<QMimeData> dropped_;
    bool selectingLine_ = false;
    int lastSelStart_ = 0;
    int lastSelLength_ = 0;
};
