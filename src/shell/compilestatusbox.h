#pragma once

#include "framework/windowslot.h"
#include "framework/progresswindow.h"
#include "script/compileprogress.h"

// Shows the compile's progress in the progress window: the progress that
// the editor's whole-project compile is handed.
class CompileStatusBox : public CompileProgress {
public:
    void Show(const QString& text, int maximum) override;
    void SetValue(int value) override;
    void Close() override;
    void Yield() override;

private:
    WindowSlot<ProgressWindow> window_;
};
