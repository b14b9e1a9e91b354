#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QAbstractItemView;
class QWidget;
class Window;

// A card's script window as the properties inspector drives it. The window
// belongs to the script editor library beside this one, so it is found among
// the open windows by its class name (ScriptEditor) and card number, and
// driven through its script list (ListBox1) and script field (ScriptField)
// by name; the shell installs how one is opened.
class CardScriptWindow {
public:
    // Opens (or brings forward) the script window of card n.
    static void setOpener(std::function<void(int32_t card)> opener);

    // The open script window of card n, or nullptr.
    static Window* existing(int32_t card);
    // The script window of card n, opened through the installed opener when
    // none is open; nullptr when none could be opened.
    static Window* open(int32_t card);
    // The window's script list and script field, or nullptr.
    static QAbstractItemView* list(const Window* window);
    static QWidget* scriptField(const Window* window);

    // The list's rows, counted from 0.
    static int rowCount(const Window* window);
    static QString rowText(const Window* window, int row);
    static void setRowText(const Window* window, int row, const QString& text);
    static void insertRow(const Window* window, int row, const QString& text);
    static void removeRow(const Window* window, int row);
    // Selects the row, which shows its script, and gives the script field the focus.
    static void selectRow(const Window* window, int row);

    // The label of a button's row: three blanks and the trimmed caption, or
    // "   Button #" and the number when nothing is left.
    static QString buttonRowText(const QString& caption, int32_t buttonNum);
};
