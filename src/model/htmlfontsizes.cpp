#include "model/htmlfontsizes.h"

#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace {

constexpr double PointsPerPixel = 0.75;
constexpr double SmallestSize = 1;
constexpr double LargestSize = 10000;
// Deeper elements take the size of the deepest one followed, so that
// hostile nesting costs no more than this per tag.
constexpr std::size_t MaxDepth = 1000;

struct Element
{
    QString name;
    double size;
};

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

bool isVoid(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("area"),  QStringLiteral("base"),   QStringLiteral("br"),    QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),     QStringLiteral("img"),   QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),   QStringLiteral("param"), QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),
    };
    return names.contains(name);
}

// Elements whose content is not markup.
bool isRawText(const QString& name)
{
    return name == QLatin1String("script") || name == QLatin1String("style") || name == QLatin1String("title")
        || name == QLatin1String("textarea");
}

// Elements that a new one of their kind ends, and the containers that stop the search.
bool endsItsKind(const QString& name)
{
    static const QStringList names = {QStringLiteral("p"),  QStringLiteral("li"), QStringLiteral("dt"),
                                      QStringLiteral("dd"), QStringLiteral("tr"), QStringLiteral("td"),
                                      QStringLiteral("th"), QStringLiteral("option")};
    return names.contains(name);
}

bool isContainer(const QString& name)
{
    static const QStringList names = {QStringLiteral("ul"), QStringLiteral("ol"), QStringLiteral("dl"),
                                      QStringLiteral("table"), QStringLiteral("select")};
    return names.contains(name);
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

// The size a style attribute's font-size gives, or nothing.
std::optional<double> styleSize(const QString& style, double enclosing)
{
    std::optional<double> size;
    for (const QStringView declaration : QStringView(style).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        if (declaration.first(colon).trimmed().compare(QLatin1String("font-size"), Qt::CaseInsensitive) != 0)
            continue;
        size = cssSize(declaration.sliced(colon + 1), enclosing);
    }
    return size;
}

// The style without its font-size declarations, with the size in points.
QString withSize(const QString& style, double points)
{
    QStringList kept;
    for (const QStringView declaration : QStringView(style).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        const QStringView property = colon < 0 ? declaration : declaration.first(colon);
        if (declaration.trimmed().isEmpty()
            || property.trimmed().compare(QLatin1String("font-size"), Qt::CaseInsensitive) == 0)
            continue;
        kept.append(declaration.trimmed().toString());
    }
    kept.append(QStringLiteral("font-size: %1pt").arg(points, 0, 'f', 2));
    return kept.join(QStringLiteral("; "));
}

// One start tag: its name, where its style value lies and the value.
struct StartTag
{
    QString name;
    qsizetype end = -1;  // after '>'
    bool selfClosing = false;
    qsizetype styleStart = -1;  // the whole value, quotes included
    qsizetype styleEnd = -1;
    QString style;
    QString fontSizeAttribute;
    bool hasFontSize = false;
};

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

// Reads the start tag at html[at] == '<'; nothing when it is none.
std::optional<StartTag> startTag(const QString& html, qsizetype at)
{
    StartTag tag;
    qsizetype i = at + 1;
    if (i >= html.size() || !html[i].isLetter())
        return std::nullopt;
    while (i < html.size() && isNameCharacter(html[i]))
        ++i;
    tag.name = html.sliced(at + 1, i - at - 1).toLower();
    while (i < html.size()) {
        const QChar c = html[i];
        if (c == u'>') {
            tag.end = i + 1;
            return tag;
        }
        if (c.isSpace() || c == u'/') {
            tag.selfClosing = c == u'/';
            ++i;
            continue;
        }
        tag.selfClosing = false;
        const qsizetype nameStart = i;
        while (i < html.size() && !html[i].isSpace() && html[i] != u'=' && html[i] != u'>' && html[i] != u'/')
            ++i;
        const QString attribute = html.sliced(nameStart, i - nameStart).toLower();
        while (i < html.size() && html[i].isSpace())
            ++i;
        if (i >= html.size() || html[i] != u'=')
            continue;
        ++i;
        while (i < html.size() && html[i].isSpace())
            ++i;
        const qsizetype valueStart = i;
        QString value;
        if (i < html.size() && (html[i] == u'"' || html[i] == u'\'')) {
            const qsizetype close = html.indexOf(html[i], i + 1);
            if (close < 0)
                return std::nullopt;
            value = html.sliced(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < html.size() && !html[i].isSpace() && html[i] != u'>')
                ++i;
            value = html.sliced(valueStart, i - valueStart);
        }
        if (attribute == QLatin1String("style")) {
            tag.styleStart = valueStart;
            tag.styleEnd = i;
            tag.style = value;
        } else if (attribute == QLatin1String("size")) {
            tag.fontSizeAttribute = value.trimmed();
            tag.hasFontSize = true;
        }
    }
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

}  // namespace

double HtmlFontSizes::relativeSize(int adjustment)
{
    static constexpr double factors[] = {0.7, 0.8, 1.0, 1.2, 1.5, 2.0, 2.4};
    return factors[qBound(0, adjustment + 2, 6)];
}

QString HtmlFontSizes::inPoints(const QString& html, double enclosingPoints)
{
    QString out;
    out.reserve(html.size() + html.size() / 8);
    std::vector<Element> open;
    const auto enclosing = [&] { return open.empty() ? enclosingPoints : open.back().size; };
    qsizetype copied = 0;
    qsizetype at = html.indexOf(u'<');
    while (at >= 0) {
        if (QStringView(html).sliced(at).startsWith(QLatin1String("<!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
            if (end < 0)
                break;
            at = html.indexOf(u'<', end + 3);
            continue;
        }
        if (at + 1 < html.size() && html[at + 1] == u'/') {
            qsizetype i = at + 2;
            while (i < html.size() && isNameCharacter(html[i]))
                ++i;
            const QString name = html.sliced(at + 2, i - at - 2).toLower();
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (it->name == name) {
                    open.erase(std::next(it).base(), open.end());
                    break;
                }
            }
            at = html.indexOf(u'<', i);
            continue;
        }
        const std::optional<StartTag> tag = startTag(html, at);
        if (!tag) {
            at = html.indexOf(u'<', at + 1);
            continue;
        }
        if (endsItsKind(tag->name)) {
            for (auto it = open.rbegin(); it != open.rend() && !isContainer(it->name); ++it) {
                if (it->name == tag->name) {
                    open.erase(std::next(it).base(), open.end());
                    break;
                }
            }
        }
        const double parent = enclosing();
        std::optional<double> size;
        if (const std::optional<double> factor = tagFactor(tag->name))
            size = parent * *factor;
        if (tag->name == QLatin1String("font") && tag->hasFontSize)
            size = fontAttributeSize(tag->fontSizeAttribute, parent);
        if (const std::optional<double> styled = styleSize(tag->style, parent))
            size = styled;
        if (size) {
            const double points = qBound(SmallestSize, *size, LargestSize);
            const QChar quote = tag->styleStart >= 0 && html[tag->styleStart] == u'\'' ? u'\'' : u'"';
            const QString style = quote + withSize(tag->style, points) + quote;
            if (tag->styleStart >= 0) {
                out += QStringView(html).sliced(copied, tag->styleStart - copied);
                out += style;
                copied = tag->styleEnd;
            } else {
                const qsizetype nameEnd = at + 1 + tag->name.size();
                out += QStringView(html).sliced(copied, nameEnd - copied);
                out += QStringLiteral(" style=") + style;
                copied = nameEnd;
            }
            size = points;
        }
        if (!isVoid(tag->name) && !tag->selfClosing && open.size() < MaxDepth)
            open.push_back(Element{tag->name, size.value_or(parent)});
        qsizetype next = tag->end;
        if (isRawText(tag->name)) {
            const qsizetype close = html.indexOf(QStringLiteral("</") + tag->name, next, Qt::CaseInsensitive);
            next = close < 0 ? html.size() : close;
        }
        at = html.indexOf(u'<', next);
    }
    out += QStringView(html).sliced(copied);
    return out;
}
