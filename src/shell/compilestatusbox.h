#pragma once

#include "framework/windows/windowslot.h"
#include "framework/windows/progresswindow.h"
#include "script/compiler/compileprogress.h"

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
