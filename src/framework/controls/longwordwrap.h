#pragma once

#include <QtGlobal>

class QPlainTextEdit;
class QTextEdit;

// Keeps the lines of a text area breaking at word boundaries while laying
// them out stays cheap, and anywhere once it would not. Breaking at word
// boundaries, a text layout looks for the end of a word again on every line
// it breaks inside one, so a word costs the square of its length. Words
// longer than LongWord (longer than a line in these areas; a shorter one
// costs at most LongWord times its length) are charged that square; lines
// break anywhere while the charges add up to more than Budget, one word of
// 4,096 characters (a few milliseconds to lay out, where one of 64 Ki takes
// seconds). The text stays as it is.
class LongWordWrap {
public:
    static constexpr qsizetype LongWord = 256;
    static constexpr qint64 Budget = qint64(4096) * 4096;

    // Follows the area's text from now on, as it is set, printed, typed or pasted.
    static void keep(QTextEdit& area);
    static void keep(QPlainTextEdit& area);
};
