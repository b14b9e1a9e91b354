#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <vector>

// The selectors of a page's style sheets (its <style> elements, all of
// them, as the rich text reader takes them before it styles any element),
// as that reader looks them up for an element: those whose last part names
// an element are tried on elements of that name, all others on every
// element. Trying one walks up the element's ancestors, part by part.
class HtmlStyleRules
{
public:
    explicit HtmlStyleRules(const QString& html);
    // The steps of trying every selector that may apply to an element of
    // that name with depth elements open, itself included: per selector the
    // depth and its parts up to the depth.
    qint64 steps(const QString& name, qint64 depth) const;

private:
    // The part counts of some selectors, in order, and their running sums.
    struct Group
    {
        std::vector<qint64> parts;
        std::vector<qint64> sums;
        void sum();
        qint64 steps(qint64 depth) const;
    };
    void add(QStringView sheet);
    void addSelector(QStringView selector);

    Group everyElement_;
    QHash<QString, Group> byName_;
};
