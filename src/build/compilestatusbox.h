#pragma once

#include "script/compileprogress.h"

// Shows the compile's progress in the progress window.
class CompileStatusBox : public CompileProgress {
public:
    void Show(const QString& text, int maximum) override;
    void SetValue(int value) override;
    void Close() override;
    void Yield() override;

    // Makes the compiler show its progress here. Called once at start-up.
    static void registerWithCompiler();
};
