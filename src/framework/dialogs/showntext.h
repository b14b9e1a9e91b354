#pragma once

#include <QByteArray>
#include <QString>

// How much of a text a window, a dialog or a list row shows: the head of the
// text, at most a number of characters and of lines, with an ellipsis after
// it when the text was cut. Texts of any length stay cheap to lay out.
class ShownText {
public:
    struct Bound {
        qsizetype characters;
        qsizetype lines; // line ends (CR, LF or CRLF) kept before the cut
    };
    static constexpr qsizetype AnyLines = -1;
    // A window title.
    static constexpr Bound Title{255, AnyLines};
    // The message and the explanation of an alert or a prompt, and the
    // entries of a choice prompt.
    static constexpr Bound Message{1024, 20};
    static constexpr Bound Choice{255, AnyLines};
    // A value in a list row.
    static constexpr Bound Row{255, AnyLines};
    // The text window's text.
    static constexpr Bound Page{256 * 1024, 16 * 1024};

    static QString head(const QString& text, Bound bound);
    // The same from UTF-8: only the bytes that the head can take are converted.
    static QString head(const QByteArray& utf8, Bound bound);

    static constexpr QChar Ellipsis{0x2026};
};
