#pragma once

#include <QPointer>
#include <QWidget>

// The window a dialog belongs to while it is up: the one it is centred on,
// and the one that takes the keyboard back when it goes (the window system
// does not hand it back where no window manager runs).
class DialogOwner {
public:
    // Takes the owner of a dialog that opens now.
    DialogOwner() : owner_(current(nullptr)) {}
    // Gives the owner the keyboard again.
    ~DialogOwner() { giveBackKeyboard(owner_); }
    DialogOwner(const DialogOwner&) = delete;
    DialogOwner& operator=(const DialogOwner&) = delete;

    QWidget* window() const { return owner_; }

    // The active window, or the front visible window, leaving out the
    // dialog itself, palettes and backdrops; nullptr when there is none.
    static QWidget* current(const QWidget* dialog);
    // The owner takes the keyboard when it is still shown.
    static void giveBackKeyboard(QWidget* owner);

private:
    QPointer<QWidget> owner_;
};
