#pragma once

#include <QtGlobal>

class QPlainTextEdit;
class QTextEdit;

// Keeps the lines of a text area breaking where laying them out takes time
// in proportion to the text: at word boundaries, or anywhere while the text
// holds a word (a run without a space) longer than LongWord characters.
// Breaking at word boundaries, a text layout looks for the end of the word
// again on every line it breaks inside one. The text stays as it is.
class LongWordWrap {
public:
    static constexpr qsizetype LongWord = 256;

    // Follows the area's text from now on, as it is set, printed, typed or pasted.
    static void keep(QTextEdit& area);
    static void keep(QPlainTextEdit& area);
};
