#pragma once

#include "model/html/htmltags.h"

#include <QHash>
#include <QString>
#include <vector>

// The elements open at a point of HTML, innermost last, kept as a browser
// ends them: an end tag ends the innermost open element of its name and all
// inside it, a new paragraph, list item or table cell ends the open one of
// its kind in the same list or table. Every step costs the same whatever
// the depth, besides the elements it ends.
class HtmlOpenElements
{
public:
    struct Element
    {
        QString name;
        double size = 0;
    };

    // Ends what the tag ends: an end tag its element, a start tag the one
    // of its kind it follows.
    void endBy(const HtmlTag& tag);
    // Opens the element of a start tag, unless it has no content.
    void open(const HtmlTag& tag, double size);

    bool isEmpty() const { return elements_.empty(); }
    std::size_t depth() const { return elements_.size(); }
    const Element& innermost() const { return elements_.back(); }

private:
    void endFrom(std::size_t index);

    std::vector<Element> elements_;
    // Where the open elements of each name lie, and the open lists and tables.
    QHash<QString, std::vector<std::size_t>> byName_;
    std::vector<std::size_t> containers_;
};
