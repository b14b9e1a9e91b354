#include "player/stdlib/speechpieces.h"

namespace {

bool continuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

// The end of the piece that starts at `from`: after the last line end or
// space after a sentence within reach, else after the last space, else at
// the byte limit, never inside a character.
qsizetype pieceEnd(const QByteArray& text, qsizetype from)
{
    const qsizetype limit = from + SpeechPieces::PieceBytes;
    if (limit >= text.size())
        return text.size();
    qsizetype space = -1;
    for (qsizetype i = limit; i > from; --i) {
        const char c = text[i - 1];
        if (c == '\r' || c == '\n')
            return i;
        if (c != ' ')
            continue;
        if (i - 2 >= from && (text[i - 2] == '.' || text[i - 2] == '!' || text[i - 2] == '?'))
            return i;
        if (space < 0)
            space = i;
    }
    if (space > 0)
        return space;
    qsizetype end = limit;
    while (end > from + 1 && continuation(text[end]))
        --end;
    return end;
}

} // namespace

void SpeechPieces::start(const QByteArray& utf8)
{
    qsizetype kept = utf8.size();
    if (kept > SpokenBytes) {
        kept = SpokenBytes;
        while (kept > 0 && continuation(utf8[kept]))
            --kept;
    }
    text_ = utf8.left(kept);
    at_ = 0;
}

QString SpeechPieces::next()
{
    // Blank pieces are passed over: an engine says nothing for them.
    while (at_ < text_.size()) {
        const qsizetype end = pieceEnd(text_, at_);
        const QString piece = QString::fromUtf8(text_.constData() + at_, end - at_);
        at_ = end;
        if (!piece.trimmed().isEmpty())
            return piece;
    }
    return {};
}
