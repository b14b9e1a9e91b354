#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Re-indents a script by its blocks (three blanks a level), writes block
// keywords and the first word of every statement in upper case. Never
// fails; the result has as many lines as the script.
class ScriptFormatter
{
public:
    static QByteArray FormatScript(QByteArrayView script);
};
