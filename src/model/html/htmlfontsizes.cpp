#include "model/html/htmlfontsizes.h"

#include "model/html/htmlopenelements.h"
#include "model/html/htmlrewriter.h"
#include "model/html/htmlstylesheet.h"
#include "model/html/htmltags.h"

#include <optional>

namespace {

constexpr double PointsPerPixel = 0.75;
constexpr double SmallestSize = 1;
constexpr double LargestSize = 10000;

// The factor an element applies by its name alone.
std::optional<double> tagFactor(const QString& name)
{
    static const std::pair<const char*, int> adjustments[] = {
        {"h1", 3}, {"h2", 2}, {"h3", 1}, {"h4", 0}, {"h5", -1}, {"h6", -2}, {"small", -1}, {"big", 1},
    };
    for (const auto& [tag, adjustment] : adjustments) {
        if (name == QLatin1String(tag))
            return HtmlFontSizes::relativeSize(adjustment);
    }
    return std::nullopt;
}

// A CSS font size in points, relative sizes taken of the enclosing one;
// nothing for keywords and what is not a size.
std::optional<double> cssSize(QStringView value, double enclosing)
{
    value = value.trimmed();
    if (value.endsWith(QLatin1String("!important"), Qt::CaseInsensitive))
        value = value.chopped(10).trimmed();
    qsizetype numberEnd = 0;
    while (numberEnd < value.size() && (value[numberEnd].isDigit() || value[numberEnd] == u'.'))
        ++numberEnd;
    bool ok = false;
    const double number = value.first(numberEnd).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const QStringView unit = value.sliced(numberEnd).trimmed();
    if (unit.compare(QLatin1String("pt"), Qt::CaseInsensitive) == 0)
        return number;
    if (unit.compare(QLatin1String("px"), Qt::CaseInsensitive) == 0)
        return number * PointsPerPixel;
    if (unit.compare(QLatin1String("em"), Qt::CaseInsensitive) == 0)
        return number * enclosing;
    if (unit == QLatin1String("%"))
        return number * enclosing / 100;
    return std::nullopt;
}

// The size of a <font size> attribute, as the rich text reader scales it.
std::optional<double> fontAttributeSize(const QString& value, double enclosing)
{
    bool ok = false;
    int n = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    if (value.startsWith(u'+') || value.startsWith(u'-'))
        n += 3;
    return enclosing * HtmlFontSizes::relativeSize(n - 3);
}

// The page's style sheets.
HtmlStyleSheet styleSheet(const QString& html)
{
    HtmlStyleSheet sheet;
    HtmlTags tags(html);
    while (const std::optional<HtmlTag> tag = tags.next()) {
        if (tag->kind == HtmlTag::Start && tag->name == QLatin1String("style"))
            sheet.add(QStringView(html).sliced(tag->end, tag->contentEnd - tag->end));
    }
    return sheet;
}

}  // namespace

double HtmlFontSizes::relativeSize(int adjustment)
{
    static constexpr double factors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return factors[qBound(0, adjustment + 2, 6)];
}

QString HtmlFontSizes::inPoints(const QString& html, double enclosingPoints)
{
    const HtmlStyleSheet sheet = styleSheet(html);
    HtmlRewriter out(html);
    HtmlOpenElements open;
    HtmlTags tags(html);
    while (const std::optional<HtmlTag> tag = tags.next()) {
        open.endBy(*tag);
        if (tag->kind != HtmlTag::Start)
            continue;
        const double parent = open.isEmpty() ? enclosingPoints : open.innermost().size;
        std::optional<double> size;
        if (const std::optional<double> factor = tagFactor(tag->name))
            size = parent * *factor;
        if (const HtmlTag::Attribute* fontSize = tag->attribute(QLatin1StringView("size"));
            fontSize && tag->name == QLatin1String("font"))
            size = fontAttributeSize(fontSize->value.trimmed().toString(), parent);
        if (const std::optional<double> sheetSize = cssSize(sheet.fontSize(*tag), parent))
            size = sheetSize;
        const QString style = tag->value(QLatin1StringView("style"));
        if (const std::optional<double> styled = cssSize(HtmlRewriter::declaration(style, QLatin1StringView("font-size")), parent))
            size = styled;
        if (size) {
            size = qBound(SmallestSize, *size, LargestSize);
            out.setDeclaration(*tag, QLatin1StringView("font-size"), QStringLiteral("%1pt").arg(*size, 0, 'f', 2));
        }
        open.open(*tag, size.value_or(parent));
    }
    return out.result();
}
