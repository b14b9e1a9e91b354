#pragma once

#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"
#include "script/compiler/compileerrorlist.h"

#include <vector>

class CompileErrorRows;
class CompileErrorViews;
class iTunesListbox;

// The Compile Errors window: one row per error of the last compile that
// collected several, its location and line beside its message and source
// line. A double click on a row opens that script at the line through the
// views that showed the rows. Its owner keeps it in a window slot; the
// compile's outcome fills it, shows it and closes it.
class CompileErrors : public Window {
    Q_OBJECT
public:
    CompileErrors();

    iTunesListbox* Listbox1; // the errors

    // True while the window is open.
    static inline bool CmpErrsOpen = false;

    // The slot's window (opened when none is), filled with the rows and
    // brought to the front. The views (not owned, outliving the window) open
    // a row's script.
    static CompileErrors* ShowErrors(WindowSlot<CompileErrors>& slot, const CompileErrorRows& rows,
                                     CompileErrorViews& views);
    // Replaces every row by the errors' rows.
    void setRows(const CompileErrorRows& rows);
    // The error of a row (from 0); the row must exist.
    const CompileErrorList::Entry& error(int row) const { return errors_.at(size_t(row)); }

    // Opens the script of the row at its line with its message under it.
    void Listbox1_DoubleClick(int row);

protected:
    void Open() override;
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_EnableMenuItems();

    std::vector<CompileErrorList::Entry> errors_;
    CompileErrorViews* views_ = nullptr;
};
