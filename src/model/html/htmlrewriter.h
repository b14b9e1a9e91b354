#pragma once

#include "model/html/htmltags.h"

#include <QString>
#include <QStringView>

// Copies HTML with declarations set in the style attributes of some of its
// start tags, given in order; everything else stays as it is.
class HtmlRewriter
{
public:
    explicit HtmlRewriter(const QString& html) : html_(html) {}

    // The value of the last declaration of the property in a style
    // attribute; null when it has none.
    static QString declaration(QStringView style, QLatin1StringView property);

    // Sets the property in the tag's style, in place of any it has.
    void setDeclaration(const HtmlTag& tag, QLatin1StringView property, const QString& value);
    QString result();

private:
    const QString& html_;
    QString out_;
    qsizetype copied_ = 0;
};
