/*
 * Reads stored text as RTF where it starts like RTF, and as plain text otherwise. Either way a
 * text is returned and a problem is only reported beside it; empty input gives an empty text and
 * no problem.
 */
#include "model/rtfreader.h"

#include "model/macroman.h"
#include "model/rtfparser.h"

#include <QStringDecoder>

namespace {

QByteArrayView withoutByteOrderMark(QByteArrayView data)
{
    return data.startsWith("\xEF\xBB\xBF") ? data.sliced(3) : data;
}

bool isRtf(QByteArrayView data)
{
    return data.trimmed().startsWith("{\\rtf");
}

QString plainText(QByteArrayView data)
{
    // Stateless makes a sequence cut off at the end an error too, so such data is read as Mac
    // Roman as a whole.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The conversion runs as the QString is made, so hasError() has an answer only after this.
    const QString text = decoder.decode(data);
    return decoder.hasError() ? MacRoman::toUnicode(data.toByteArray()) : text;
}

}  // namespace

StyledText RtfReader::read(const QByteArray& rtf, QString* error)
{
    const QByteArrayView data = withoutByteOrderMark(rtf);
    QString problem;
    StyledText result;
    if (isRtf(data)) {
        RtfParser parser(data.trimmed());
        result = parser.parse();
        if (!parser.complete())
            problem = QStringLiteral("The styled text ends before all of its groups are closed.");
    } else if (!data.isEmpty()) {
        result = StyledText::fromPlainText(plainText(data));
        problem = QStringLiteral("The styled text is not RTF; it was read as plain text.");
    }
    if (error)
        *error = problem;
    return result;
}
