#include "player/stdlib/scriptinputfile.h"

#include <algorithm>

QByteArray ScriptInputFile::NextLine(const std::function<bool()>& goOn)
{
    takeOwed();
    QByteArray line;
    char c = 0;
    // goOn may run a script that closes the file.
    while (isOpen() && getChar(&c)) {
        if (c == '\n')
            break;
        if (c == '\r') {
            owed_ = Owed::LineFeed;
            break;
        }
        line += c;
        if (!goOn())
            return {};
        if (line.size() == LongestLine) {
            owed_ = Owed::LineEnd;
            break;
        }
    }
    takeOwed();
    return line;
}

QByteArray ScriptInputFile::NextBytes(qint64 count)
{
    takeOwed();
    return read(std::min({count, bytesAvailable(), LongestRead}));
}

void ScriptInputFile::takeOwed()
{
    // Peeking reads on past the buffer and finds what was written since the
    // end of the file was reached; at the end, the debt waits for the next read.
    char next = 0;
    while (owed_ != Owed::Nothing && isOpen() && peek(&next, 1) == 1) {
        if (next == '\n') {
            skip(1);
            owed_ = Owed::Nothing;
        } else if (next == '\r' && owed_ == Owed::LineEnd) {
            skip(1);
            owed_ = Owed::LineFeed;
        } else {
            owed_ = Owed::Nothing;
        }
    }
}
