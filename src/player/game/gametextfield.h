#pragma once

#include "framework/controls/styledtextarea.h"

#include <functional>

class QKeyEvent;
class QPointF;

// The game's card text field: the card's styled text as the card editor
// shows it (alignment, fonts, sizes, styles, colours), read-only except
// while INPUT runs. While editable it keeps every key, one that edits
// nothing too, and Shift+Tab types a tab as Tab does. Line ends in its text
// are carriage returns. While it has the focus it serves Edit > Copy and
// Select All (which asks the owner first), and Cut, Paste and Clear on the
// text the player may change.
class GameTextField : public StyledTextArea {
    Q_OBJECT
public:
    explicit GameTextField(QWidget* parent = nullptr);

    // The owner's Select All handler: true when it has handled Select All itself.
    std::function<bool()> onSelectAll;
    // Where the text the player may change begins while the field is
    // editable: the owner's answer, or the start without one.
    std::function<int()> editableFrom;

    // The Edit menu's command keys (Copy, Cut, Paste, Select All): the
    // field carries them out and never takes them as typed keys.
    static bool isEditCommandKey(const QKeyEvent& event);
    // True while the field is editable and the selection lies in the text
    // the player may change.
    bool MayChangeSelection() const;

    QString Text() const;
    // Plain text in the field's current style.
    void setText(const QString& text);

    int SelStart() const;
    int SelLength() const;
    void setSelection(int start, int length);

    // The vertical scroll offset in pixels.
    int ScrollPosition() const;
    void setScrollPosition(int position);

    // Edit > Select All; false, so the window sees the command too.
    bool _EditSelectAll_Action();

signals:
    void SelChange();
    void TextChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A drop lands only where the player may type; elsewhere it is not
    // accepted, since the text there would be put back as it was.
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Event_SelChange();
    bool landsAt(const QPointF& point) const;

    int lastSelStart_ = 0;
    int lastSelLength_ = 0;
};
