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

private:
    struct Keyword;

    ScriptFormatter() = default;

    QByteArray formatLine(QByteArrayView rawLine);
    QByteArray keywordLine(QByteArrayView line, const Keyword& keyword);
    QByteArray ifLine(QByteArrayView line);

    int m_level = 0;
    int m_commentBlocks = 0;
};
