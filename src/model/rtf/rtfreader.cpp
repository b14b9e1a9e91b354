#include "model/rtf/rtfreader.h"

#include "model/text/macroman.h"
#include "model/rtf/rtfparser.h"

#include <QIODevice>
#include <QStringDecoder>
#include <cstring>
#include <utility>

namespace {

constexpr QByteArrayView ByteOrderMark = "\xEF\xBB\xBF";
constexpr QByteArrayView RtfStart = "{\\rtf";
// The pieces a device is looked through in before it is read.
constexpr qint64 PieceSize = 1024 * 1024;

QByteArrayView withoutByteOrderMark(QByteArrayView data)
{
    return data.startsWith(ByteOrderMark) ? data.sliced(ByteOrderMark.size()) : data;
}

QString plainText(QByteArrayView data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    return decoder.hasError() ? MacRoman::toUnicode(data.toByteArray()) : text;
}

// As QByteArray::trimmed() takes it.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isContinuation(char c)
{
    return (uint8_t(c) & 0xC0) == 0x80;
}

// The bytes of the UTF-8 sequence that starts with that byte; 0 when no
// sequence starts with it.
qsizetype sequenceLength(uint8_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// As QByteArrayView::isValidUtf8(), with the ASCII that is most of any RTF
// passed over eight bytes at a time.
bool isUtf8(QByteArrayView data)
{
    const char* const bytes = data.data();
    const qsizetype size = data.size();
    for (qsizetype i = 0; i < size;) {
        quint64 word = 0;
        while (i + 8 <= size && (std::memcpy(&word, bytes + i, 8), (word & 0x8080808080808080ULL) == 0))
            i += 8;
        while (i < size && uint8_t(bytes[i]) < 0x80)
            ++i;
        if (i == size)
            break;
        const qsizetype length = sequenceLength(uint8_t(bytes[i]));
        if (length == 0 || i + length > size || !QByteArrayView(bytes + i, length).isValidUtf8())
            return false;
        i += length;
    }
    return true;
}

// The bytes of the device from `from`, at most `size` of them; empty when
// they cannot be read.
std::optional<QByteArray> readAt(QIODevice& device, qint64 from, qint64 size)
{
    if (!device.seek(from))
        return std::nullopt;
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    const qint64 got = device.read(bytes.data(), size);
    if (got != size)
        return std::nullopt;
    return bytes;
}

// Where the device's bytes from `from` to `end` start and end once a byte
// order mark and white space around them are left out; none when they cannot
// be read.
std::optional<std::pair<qint64, qint64>> trimmedSpan(QIODevice& device, qint64 from, qint64 end)
{
    qint64 start = from;
    bool first = true;
    for (bool found = false; !found && start < end;) {
        const std::optional<QByteArray> piece = readAt(device, start, qMin(PieceSize, end - start));
        if (!piece)
            return std::nullopt;
        QByteArrayView bytes = *piece;
        if (std::exchange(first, false) && bytes.startsWith(ByteOrderMark)) {
            bytes = bytes.sliced(ByteOrderMark.size());
            start += ByteOrderMark.size();
        }
        for (const char c : bytes) {
            if (!isSpace(c)) {
                found = true;
                break;
            }
            ++start;
        }
    }
    qint64 stop = end;
    for (bool found = false; !found && stop > start;) {
        const qint64 size = qMin(PieceSize, stop - start);
        const std::optional<QByteArray> piece = readAt(device, stop - size, size);
        if (!piece)
            return std::nullopt;
        for (qsizetype i = piece->size(); i > 0 && !found; --i) {
            if (isSpace(piece->at(i - 1)))
                --stop;
            else
                found = true;
        }
    }
    return std::pair(start, stop);
}

// Whether the device's bytes from `from` to `end` are valid UTF-8, looked
// through a piece at a time; none when they cannot be read.
std::optional<bool> validUtf8(QIODevice& device, qint64 from, qint64 end)
{
    if (!device.seek(from))
        return std::nullopt;
    QByteArray carried;
    for (qint64 at = from; at < end;) {
        const qint64 size = qMin(PieceSize, end - at);
        QByteArray piece = carried;
        piece.resize(carried.size() + size);
        if (device.read(piece.data() + carried.size(), size) != size)
            return std::nullopt;
        at += size;
        // A sequence that may go on in the next piece waits for it.
        qsizetype cut = piece.size();
        qsizetype lead = cut;
        while (lead > 0 && cut - lead < 3 && isContinuation(piece[lead - 1]))
            --lead;
        if (at < end && lead > 0 && uint8_t(piece[lead - 1]) >= 0xC0)
            cut = lead - 1;
        if (!isUtf8(QByteArrayView(piece).first(cut)))
            return false;
        carried = piece.sliced(cut);
    }
    return carried.isEmpty();
}

}  // namespace

bool RtfReader::isRtf(const QByteArray& data)
{
    return withoutByteOrderMark(data).trimmed().startsWith(RtfStart);
}

StyledText RtfReader::read(const QByteArray& rtf, QString* error)
{
    return readBytes(rtf, StyledTextStyle(), false, error);
}

StyledText RtfReader::read(const QByteArray& rtf, const StyledTextStyle& landing, QString* error)
{
    return readBytes(rtf, landing, true, error);
}

StyledText RtfReader::readBytes(const QByteArray& rtf, const StyledTextStyle& landing, bool otherProgram,
                                QString* error)
{
    const QByteArrayView data = withoutByteOrderMark(rtf);
    QString problem;
    StyledText result;
    if (isRtf(rtf)) {
        const QByteArrayView trimmed = data.trimmed();
        RtfParser parser(RtfTokenizer(trimmed), [trimmed] { return isUtf8(trimmed); }, landing);
        if (otherProgram)
            parser.countFaces();
        result = parser.parse();
        if (!parser.complete())
            problem = QStringLiteral("The styled text ends before all of its groups are closed.");
    } else if (!data.isEmpty()) {
        result = StyledText::fromPlainText(plainText(data), landing);
        problem = QStringLiteral("The styled text is not RTF; it was read as plain text.");
    }
    if (error)
        *error = problem;
    return result;
}

std::optional<StyledText> RtfReader::read(QIODevice& device, const StyledTextStyle& landing, qsizetype maxLength,
                                          Failure* failure, RtfCost* spent)
{
    const auto fail = [failure](Failure why) -> std::optional<StyledText> {
        if (failure)
            *failure = why;
        return std::nullopt;
    };
    if (!device.isReadable() || device.isSequential())
        return fail(Failure::Unreadable);
    const qint64 from = device.pos();
    const std::optional<std::pair<qint64, qint64>> span = trimmedSpan(device, from, device.size());
    if (!span)
        return fail(Failure::Unreadable);
    const qint64 start = span->first;
    const qint64 end = span->second;
    const std::optional<QByteArray> head = readAt(device, start, qMin<qint64>(RtfStart.size(), end - start));
    if (!head)
        return fail(Failure::Unreadable);
    if (!head->startsWith(RtfStart))
        return fail(Failure::NotRtf);
    if (!device.seek(start))
        return fail(Failure::Unreadable);
    // Looked through only for a text byte past ASCII, then read on from where the tokens stand.
    bool readable = true;
    const auto utf8 = [&device, &readable, start, end] {
        const qint64 at = device.pos();
        const std::optional<bool> valid = validUtf8(device, start, end);
        readable = valid && device.seek(at);
        return valid.value_or(false);
    };
    RtfParser parser(RtfTokenizer(device, end), utf8, landing, maxLength);
    parser.countFaces();
    parser.boundReading(spent ? *spent : RtfCost());
    StyledText text = parser.parse();
    if (spent)
        *spent = parser.cost();
    if (parser.failed() || !readable)
        return fail(Failure::Unreadable);
    if (parser.tooLong())
        return fail(Failure::TooLong);
    if (parser.tooMuchWork())
        return fail(Failure::TooMuchWork);
    if (failure)
        *failure = Failure::None;
    return text;
}
