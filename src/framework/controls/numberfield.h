#pragma once

#include "framework/controls/selectallfield.h"

// A SelectAllField for numbers: digits, at most one decimal point and an
// optional leading sign. In number mode it filters keys as they are typed
// and repairs text that arrives any other way (paste, drop, assignment).
class NumberField : public SelectAllField {
    Q_OBJECT
public:
    explicit NumberField(QWidget* parent = nullptr);

    // Set by the key filter for a key that changes the text, so that the
    // key's own text change is not repaired; never outlives the key.
    bool blocktextchange = false;
    bool IntegersOnly = false;
    bool PlusMinusAllowed = true;
    bool NumberMode = true;

    // The owner's key handler: the key as a one-character string (carriage
    // return 13, enter 3, backspace 8, delete 127, arrows 28 to 31); true
    // refuses the key.
    std::function<bool(const QString& key)> onKeyDown;

    // The key filter; true refuses the key.
    bool Event_KeyDown(const QString& key);
    // True when the repair must drop this character at this position
    // (counted from 1) of the current text.
    bool checkchar(QChar character, int position) const;

signals:
    // The text changed; raised before the repair, and again with the
    // repaired text when the repair changed it.
    void TextChange();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Event_TextChange();
};
