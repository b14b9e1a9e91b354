#pragma once

#include <QByteArray>
#include <QFile>
#include <functional>

// A file that a game's scripts read, a line or a run of bytes at a time.
// Another program may still be writing it: a line end that the last line
// may still own (the one after a line cut at the cap, or the LF after a CR)
// is taken by the first read that finds bytes after it.
class ScriptInputFile : public QFile
{
public:
    // The most bytes that one line gives (a longer line goes on in the next
    // one), and that one run of bytes gives.
    static constexpr qint64 LongestLine = 1024 * 1024;
    static constexpr qint64 LongestRead = 16 * 1024 * 1024;

    // The next line without its line end: CR, LF or CR LF (one line end).
    // A line cut at LongestLine owns the line end right after it. goOn is
    // asked after each byte; when it says no, the line is dropped.
    QByteArray NextLine(const std::function<bool()>& goOn);
    // The next count bytes, or fewer at the end of the file or past
    // LongestRead.
    QByteArray NextBytes(qint64 count);

private:
    // What the last line owns of the bytes still to come.
    enum class Owed { Nothing, LineEnd, LineFeed };

    // Skips what is owed as far as the file holds it now.
    void takeOwed();

    Owed owed_ = Owed::Nothing;
};
