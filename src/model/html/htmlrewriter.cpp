#include "model/html/htmlrewriter.h"

#include <QStringList>

QString HtmlRewriter::declaration(QStringView style, QLatin1StringView property)
{
    QString value;
    for (const QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon >= 0 && declaration.first(colon).trimmed().compare(property, Qt::CaseInsensitive) == 0)
            value = declaration.sliced(colon + 1).trimmed().toString();
    }
    return value;
}

void HtmlRewriter::setDeclaration(const HtmlTag& tag, QLatin1StringView property, const QString& value)
{
    const HtmlTag::Attribute* style = tag.attribute(QLatin1StringView("style"));
    QStringList kept;
    if (style) {
        for (const QStringView declaration : QStringView(style->value).split(u';')) {
            const qsizetype colon = declaration.indexOf(u':');
            const QStringView name = colon < 0 ? declaration : declaration.first(colon);
            if (!declaration.trimmed().isEmpty() && name.trimmed().compare(property, Qt::CaseInsensitive) != 0)
                kept.append(declaration.trimmed().toString());
        }
    }
    kept.append(property + QStringLiteral(": ") + value);
    const QChar quote = style && style->valueBegin < style->valueEnd && html_[style->valueBegin] == u'\'' ? u'\'' : u'"';
    const QString quoted = quote + kept.join(QStringLiteral("; ")) + quote;
    if (style && style->valueBegin >= 0) {
        out_ += QStringView(html_).sliced(copied_, style->valueBegin - copied_);
        out_ += quoted;
        copied_ = style->valueEnd;
    } else {
        const qsizetype nameEnd = tag.begin + 1 + tag.name.size();
        out_ += QStringView(html_).sliced(copied_, nameEnd - copied_);
        out_ += QStringLiteral(" style=") + quoted;
        copied_ = nameEnd;
    }
}

QString HtmlRewriter::result()
{
    out_ += QStringView(html_).sliced(copied_);
    copied_ = html_.size();
    return out_;
}
