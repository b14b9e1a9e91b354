#pragma once

#include <QByteArray>

// A fault found in one line of a script, reported by the caller as a
// compile error at that line.
struct ScriptLineError
{
    int line = 0; // counted from 1, as the script editor shows it
    QByteArray message;

    friend bool operator==(const ScriptLineError&, const ScriptLineError&) = default;
};
