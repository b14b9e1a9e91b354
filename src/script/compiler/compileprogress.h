#pragma once

#include <QString>

// The progress window of a long compile ("Status": a line of text over a
// progress bar), and the compile's way of yielding to the event loop. The
// caller of a compile passes one; this base shows nothing and never yields.
class CompileProgress
{
public:
    virtual ~CompileProgress();

    // Brings up the window with the text and an empty bar of that range,
    // drawn at once.
    virtual void Show(const QString& text, int maximum) {}
    // Moves the bar and redraws it at once.
    virtual void SetValue(int value) {}
    // Removes the window; nothing when it is not open.
    virtual void Close() {}
    // Called between pieces of work: lets pending events run.
    virtual void Yield() {}
};
