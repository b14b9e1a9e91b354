#include "model/rtf/rtfreader.h"

#include "model/text/macroman.h"
#include "model/rtf/rtfparser.h"

#include <QStringDecoder>

namespace {

QByteArrayView withoutByteOrderMark(QByteArrayView data)
{
    return data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data;
}

QString plainText(QByteArrayView data)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    return decoder.hasError() ? MacRoman::toUnicode(data.toByteArray()) : text;
}

}  // namespace

bool RtfReader::isRtf(const QByteArray& data)
{
    return withoutByteOrderMark(data).trimmed().startsWith("{\\rtf");
}

StyledText RtfReader::read(const QByteArray& rtf, QString* error)
{
    return read(rtf, StyledTextStyle(), error);
}

StyledText RtfReader::read(const QByteArray& rtf, const StyledTextStyle& landing, QString* error)
{
    const QByteArrayView data = withoutByteOrderMark(rtf);
    QString problem;
    StyledText result;
    if (isRtf(rtf)) {
        RtfParser parser(data.trimmed(), landing);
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
