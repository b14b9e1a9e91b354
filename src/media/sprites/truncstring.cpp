#include "media/sprites/truncstring.h"

#include "framework/graphics/fontmapper.h"

#include <QFontMetrics>

namespace TruncString {

QString TruncString(const QString& text, int width, bool middle, const QString& fontName, int size)
{
    const QFontMetrics metrics(FontMapper::font(fontName, size));
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, middle ? Qt::ElideMiddle : Qt::ElideRight, qMax(0, width));
}

} // namespace TruncString
