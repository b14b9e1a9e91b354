#pragma once

#include "framework/windows/window.h"

#include <QPointer>
#include <QString>

class QListWidget;
class QTimer;
class ScriptArea;

// The small pop-up list of completion candidates that a script field opens
// under its caret, in the script's font. The field keeps the keyboard focus and passes
// Up, Down, Return and Tab on to the list; a click on a row takes its word.
// It closes by itself once the editor window moves or changes size, the
// field scrolls, or another document window comes in front of the editor.
class ChoicesWindow : public Window {
    Q_OBJECT
public:
    static constexpr int RowHeight = 14;

    // A list for the field, with no rows yet; the field fills, places and shows it.
    explicit ChoicesWindow(ScriptArea* field);

    QPointer<QWidget> myEditor;
    qint32 scrollpos = 0;
    qint32 windh = 0;
    qint32 windl = 0;
    qint32 windt = 0;
    qint32 windw = 0;
    QPointer<ScriptArea> myField;
    // The completion prefix that the chosen word replaces.
    QString line;
    // While true, the next change of the selected row takes no word.
    bool ignoreChange = false;

    QListWidget* Listbox1; // the choices
    QTimer* Timer1; // closes the list when its script window moves or scrolls

    void AddRow(const QString& word);
    // The height of a row: 14 pixels, or the font's line and a margin when taller.
    int rowHeight() const;
    int RowCount() const;
    int ListIndex() const;
    // Highlights the row without taking its word.
    void highlight(int row);
    // Takes the highlighted word into the field; nothing when no row is highlighted.
    void Doit();
    // The dismissal check, every 50 ms.
    void Timer1_Action();

    // The list's height for the candidates when its top edge stands at top and
    // the screen's available area ends at bottom: a row height a row, or the
    // room left in whole rows; extraWidth tells the room of a scroll bar.
    struct Size {
        int height;
        int extraWidth;
    };
    static Size fit(int rows, int top, int bottom, int rowHeight = RowHeight);

protected:
    void Close() override;

private:
    void Listbox1_Change();
};
