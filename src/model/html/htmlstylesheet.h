#pragma once

#include "model/html/htmltags.h"

#include <QHash>
#include <QString>

// The font sizes a page's style sheets (its <style> elements) give by
// element and class: rules whose selector is an element name, a class or an
// element with a class, as in "body", ".note" or "p.note". Other selectors
// and rules inside @ blocks (@media and the like) are left out.
class HtmlStyleSheet
{
public:
    void add(QStringView sheet);
    // The font-size value for the start tag: the rule of the highest
    // specificity, the later of two alike; null when none applies.
    QString fontSize(const HtmlTag& tag) const;

private:
    struct Rule
    {
        int order = 0;
        QString value;
    };
    void addRule(QStringView selectors, const QString& value);

    QHash<QString, Rule> byElement_;
    QHash<QString, Rule> byClass_;
    QHash<QString, Rule> byElementClass_;  // "p.note"
    int order_ = 0;
};
