#include "model/rtf/rtfscripts.h"

#include <QChar>
#include <optional>

namespace {

using Kind = RtfScripts::Kind;

// The kind of a letter; none for a character of no script of its own.
std::optional<Kind> kindOf(char32_t c)
{
    // CJK symbols and punctuation, kana, radicals and the other CJK blocks
    // up to the compatibility ones, CJK compatibility forms, half-width and
    // full-width forms.
    if ((c >= 0x2E80 && c <= 0x33FF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF))
        return Kind::EastAsian;
    switch (QChar::script(c)) {
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Unknown:
        return std::nullopt;
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo:
    case QChar::Script_Yi:
        return Kind::EastAsian;
    case QChar::Script_Arabic:
    case QChar::Script_Hebrew:
    case QChar::Script_Syriac:
    case QChar::Script_Thaana:
    case QChar::Script_Nko:
    case QChar::Script_Samaritan:
    case QChar::Script_Mandaic:
    case QChar::Script_Devanagari:
    case QChar::Script_Bengali:
    case QChar::Script_Gurmukhi:
    case QChar::Script_Gujarati:
    case QChar::Script_Oriya:
    case QChar::Script_Tamil:
    case QChar::Script_Telugu:
    case QChar::Script_Kannada:
    case QChar::Script_Malayalam:
    case QChar::Script_Sinhala:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Tibetan:
    case QChar::Script_Myanmar:
    case QChar::Script_Khmer:
        return Kind::Complex;
    default:
        return Kind::Latin;
    }
}

}  // namespace

std::vector<RtfScripts::Piece> RtfScripts::split(QStringView text, Kind neutral)
{
    std::vector<Piece> pieces;
    std::optional<Kind> kind;  // of the piece so far; none while it holds no letter
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (const std::optional<Kind> letter = kindOf(c)) {
            if (kind && *letter != *kind) {
                pieces.push_back({text.sliced(start, i - start), *kind});
                start = i;
            }
            kind = letter;
        }
        i += width;
    }
    if (start < text.size())
        pieces.push_back({text.sliced(start), kind.value_or(neutral)});
    return pieces;
}
