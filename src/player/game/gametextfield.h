#pragma once

#include "framework/controls/styledtextarea.h"

#include <functional>

// The game's card text field: the card's styled text as the card editor
// shows it (alignment, fonts, sizes, styles, colours), read-only except
// while INPUT runs. Line ends in its text are carriage returns. Select All
// asks the owner first.
class GameTextField : public StyledTextArea {
    Q_OBJECT
public:
    explicit GameTextField(QWidget* parent = nullptr);

    // The owner's Select All handler: true when it has handled Select All itself.
    std::function<bool()> onSelectAll;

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

private:
    void Event_SelChange();

    int lastSelStart_ = 0;
    int lastSelLength_ = 0;
};
