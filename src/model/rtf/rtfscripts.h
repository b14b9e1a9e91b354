#pragma once

#include <QStringView>
#include <cstdint>
#include <vector>

// The kinds of text that RTF's associated character properties (\ab, \afs,
// \af...) style apart from the rest: the complex scripts (Arabic, Hebrew, the
// scripts of India and South-East Asia) and East Asian text (Chinese,
// Japanese, Korean, their punctuation and full-width forms). Tells a text's
// characters apart by their script.
class RtfScripts
{
public:
    enum class Kind : uint8_t { Latin, Complex, EastAsian };

    struct Piece
    {
        QStringView text;
        Kind kind;
    };

    // The text cut where the kind of its letters changes. Characters of no
    // script of their own (spaces, digits, punctuation, combining marks) go
    // with the letter before them, else with the one after them, else they
    // are of the kind given.
    static std::vector<Piece> split(QStringView text, Kind neutral);
};
