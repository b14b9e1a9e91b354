#pragma once

#include <QByteArray>

// What one run of a script gives back: nothing, or the value of the RETURN
// that ended it.
struct ScriptResult
{
    enum class Kind { None, Number, Text };

    Kind kind = Kind::None;
    double number = 0;
    QByteArray text;
};
