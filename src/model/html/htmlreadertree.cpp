#include "model/html/htmlreadertree.h"

#include <QSet>

namespace {

bool isBlock(const QString& name)
{
    static const QSet<QString> names = {
        QStringLiteral("blockquote"), QStringLiteral("body"), QStringLiteral("caption"), QStringLiteral("center"),
        QStringLiteral("dd"),         QStringLiteral("div"),  QStringLiteral("dl"),      QStringLiteral("dt"),
        QStringLiteral("h1"),         QStringLiteral("h2"),   QStringLiteral("h3"),      QStringLiteral("h4"),
        QStringLiteral("h5"),         QStringLiteral("h6"),   QStringLiteral("hr"),      QStringLiteral("li"),
        QStringLiteral("ol"),         QStringLiteral("p"),    QStringLiteral("pre"),     QStringLiteral("qt"),
        QStringLiteral("td"),         QStringLiteral("th"),   QStringLiteral("ul"),
    };
    return names.contains(name);
}

// Elements not shown, nor anything inside them.
bool isHidden(const QString& name)
{
    static const QSet<QString> names = {QStringLiteral("head"), QStringLiteral("link"),  QStringLiteral("meta"),
                                        QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("title")};
    return names.contains(name);
}

bool holdsNothing(const QString& name)
{
    return name == QLatin1String("img") || name == QLatin1String("hr") || name == QLatin1String("br")
        || name == QLatin1String("meta");
}

// Whether the reader puts an element of that name inside the other.
bool allowedIn(const QString& name, const QString& parent)
{
    if (name == QLatin1String("dd") || name == QLatin1String("dt"))
        return parent == QLatin1String("dl");
    if (name == QLatin1String("tr"))
        return parent == QLatin1String("table") || parent == QLatin1String("thead") || parent == QLatin1String("tbody")
            || parent == QLatin1String("tfoot");
    if (name == QLatin1String("td") || name == QLatin1String("th"))
        return parent == QLatin1String("tr");
    if (name == QLatin1String("thead") || name == QLatin1String("tbody") || name == QLatin1String("tfoot")
        || name == QLatin1String("caption"))
        return parent == QLatin1String("table");
    if (name == QLatin1String("body"))
        return parent != QLatin1String("head");
    return true;
}

}  // namespace

HtmlReaderTree::HtmlReaderTree(Styling styling) : styling_(std::move(styling)) {}

HtmlReaderTree::Placed HtmlReaderTree::start(const HtmlReaderTag& tag)
{
    const QString& name = tag.name;
    Placed placed;
    if (name == QLatin1String("td") && innermost(QStringLiteral("tr"), placed.steps) < 0) {
        add(QStringLiteral("table"), 0, 0, true);
        add(QStringLiteral("tr"), 0, 0, true);
    } else if (name == QLatin1String("tr") && innermost(QStringLiteral("table"), placed.steps) < 0) {
        add(QStringLiteral("table"), 0, 0, true);
    }
    std::ptrdiff_t parent = std::ptrdiff_t(open_.size()) - 1;
    if (name == QLatin1String("p")) {
        // A paragraph ends the one it is in, past the inline elements inside that.
        std::ptrdiff_t block = parent;
        for (; block >= 0 && !open_[std::size_t(block)].block; --block)
            ++placed.steps;
        if (block >= 0 && open_[std::size_t(block)].name == name)
            parent = block;
    }
    if (parent >= 0 && open_[std::size_t(parent)].name == name
        && (name == QLatin1String("p") || name == QLatin1String("li"))) {
        --parent;
        ++placed.steps;
    }
    for (; parent >= 0 && !allowedIn(name, open_[std::size_t(parent)].name); --parent)
        ++placed.steps;
    open_.resize(std::size_t(parent + 1));
    const bool opens = !name.isEmpty() && !tag.closed && !holdsNothing(name);
    placed.styling = add(name, tag.attributes, tag.characters, opens);
    placed.depth = qint64(open_.size()) + (opens ? 0 : 1);
    return placed;
}

qint64 HtmlReaderTree::end(const HtmlReaderTag& tag)
{
    if (tag.name.isEmpty())
        return 0;
    qint64 steps = 0;
    const std::ptrdiff_t found = innermost(tag.name, steps);
    if (found >= 0)
        open_.resize(std::size_t(found));
    return steps;
}

qint64 HtmlReaderTree::add(const QString& name, qint64 attributes, qint64 characters, bool open)
{
    Node node;
    node.name = name;
    Node* parent = open_.empty() ? nullptr : &open_.back();
    node.hidden = isHidden(name) || (parent && parent->hidden);
    node.block = !node.hidden && isBlock(name);
    Place& place = node.place;
    place.attributes = attributes;
    place.characters = characters;
    if (parent) {
        const Place& above = parent->place;
        const qint64 earlier = parent->children;
        place.depth = above.depth + 1;
        place.aboveAttributes = above.aboveAttributes + above.attributes;
        place.aboveCharacters = above.aboveCharacters + above.characters;
        place.siblings = above.siblings + earlier;
        place.siblingWalks = above.siblingWalks + earlier * (earlier + 1) / 2;
        place.siblingAttributes = above.siblingAttributes + parent->childAttributes;
        place.siblingCharacters = above.siblingCharacters + parent->childCharacters;
        ++parent->children;
        parent->childAttributes += attributes;
        parent->childCharacters += characters;
    } else {
        place.depth = 1;  // at the top, where the reader looks for no siblings
    }
    node.styling = (parent ? parent->styling : 0) + styling_(name, place);
    const qint64 styling = node.styling;
    if (open)
        open_.push_back(std::move(node));
    return styling;
}

std::ptrdiff_t HtmlReaderTree::innermost(const QString& name, qint64& steps) const
{
    for (std::ptrdiff_t i = std::ptrdiff_t(open_.size()) - 1; i >= 0; --i, ++steps) {
        if (open_[std::size_t(i)].name == name)
            return i;
    }
    return -1;
}
