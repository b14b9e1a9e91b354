#pragma once

#include "framework/window.h"

#include <QString>
#include <optional>

class QPlainTextEdit;

// The window in which a script shows a title and a longer read-only text
// (TEXTWINDOW). At most one is open; the next statement fills the same one.
// Closing it leaves the game running.
class TextWindow : public Window {
    Q_OBJECT
public:
    // The open text window, or a new one (400 x 250), shown.
    static TextWindow* instance();
    // The open text window, or nullptr; builds nothing.
    static TextWindow* Existing();

    // TEXTWINDOW: title and text; with a size, the window takes it first;
    // then it is centred on the main screen.
    static void ShowText(const QString& title, const QString& text, std::optional<QSize> size = std::nullopt);

    QPlainTextEdit* EditField1 = nullptr; // the text shown

protected:
    void Open() override;

private:
    friend class Window;
    TextWindow();

    bool _FileClose_Action();
};
