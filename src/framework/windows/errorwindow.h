#pragma once

#include "framework/windows/window.h"

#include <QPointer>

class QLabel;
class QAbstractScrollArea;
class QTimer;

// The small yellow note with a bug picture and one line of error text that
// stands under a script line. It closes by itself once its editor window
// moves, changes size, scrolls its script, or another document window comes
// in front of it.
class ErrorWindow : public Window {
    Q_OBJECT
public:
    // Builds and shows the note at the screen position top, left for the
    // script field of the editor window.
    ErrorWindow(const QString& message, int top, int left, QWidget* editor, QAbstractScrollArea* field);

    QPointer<QWidget> myEditor;
    QPointer<QAbstractScrollArea> myField;
    int windw = 0;
    int windh = 0;
    int scrollpos = 0;
    int windt = 0;
    int windl = 0;

    QWidget* Canvas1; // the bug icon
    QLabel* StaticText1; // the message
    QTimer* Timer1; // closes the note when its script window moves, scrolls or goes behind

    // The timer's check, every 50 ms: closes the note when one of its reasons holds.
    void Timer1_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The editor's script text, whose scroll position the note follows; none
    // when the editor has no control named "ScriptField".
    QAbstractScrollArea* scriptField() const;
};
