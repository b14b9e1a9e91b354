#pragma once

#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class SelectAllArea;

// The Find/Replace window: searches the text area that last had the focus
// (or chose Find) forward or backward with wrap-around, letters compared
// without regard to case, and replaces one occurrence or all of them. It
// works on that area only through its text and selection. The search and
// replacement texts come back when the window opens again.
class FindReplace : public Window {
    Q_OBJECT
public:
    FindReplace();

    // The slot's window (opened when none is), brought to the front.
    static FindReplace* ShowFindReplace(WindowSlot<FindReplace>& slot);

    // The texts of the two fields at the window's last closing; kept in
    // memory only.
    static inline QString lastfind;
    static inline QString lastreplace;

    QLabel* StaticText1; // "Find:"
    QLineEdit* findtxt;
    QPushButton* PushButton1; // Next
    QLabel* StaticText2; // "Replace with:"
    QLineEdit* reptxt;
    QPushButton* rpl;
    QPushButton* rplall;
    QPushButton* PushButton2; // Previous
    QTimer* Timer1; // fills the find field with the last search once the window shows

    // Next, Previous, Replace, Replace All.
    void PushButton1_Action();
    void PushButton2_Action();
    void rpl_Action();
    void rplall_Action();
    void findtxt_TextChange();
    void Timer1_Action();
    // Enables the replace controls exactly when the target can be edited.
    void stuff();

protected:
    void Close() override;
    bool event(QEvent* event) override;

private:
    // The target with its text, or nullptr (with a beep) when the text holds
    // no occurrence of the search text.
    SelectAllArea* targetWithOccurrence(QString* text) const;
    void Event_EnableMenuItems();
};
