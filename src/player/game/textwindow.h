#pragma once

#include "framework/windows/window.h"

#include <QPointer>
#include <QString>

class GameWindow;
class QPlainTextEdit;

// The window in which a script shows a title and a longer read-only text
// (TEXTWINDOW). Its game window keeps it, one at a time; the next statement
// fills the same one. Closing it leaves the game running.
class TextWindow : public Window {
    Q_OBJECT
public:
    // TEXTWINDOW: shown (400 x 250 when new), with the title and text, then
    // centred on the main screen.
    void ShowText(const QString& title, const QString& text);

    QPlainTextEdit* EditField1 = nullptr; // the text shown

protected:
    void Open() override;

private:
    friend class Window;
    explicit TextWindow(GameWindow& game);

    bool _FileClose_Action();

    QPointer<GameWindow> game_;
};
