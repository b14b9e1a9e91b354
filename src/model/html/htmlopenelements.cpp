#include "model/html/htmlopenelements.h"

#include <QStringList>

namespace {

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

}  // namespace

void HtmlOpenElements::open(const HtmlTag& tag, double size)
{
    if (tag.kind != HtmlTag::Start || tag.isVoid() || tag.selfClosing)
        return;
    byName_[tag.name].push_back(elements_.size());
    if (isContainer(tag.name))
        containers_.push_back(elements_.size());
    elements_.push_back(Element{tag.name, size});
}

void HtmlOpenElements::endBy(const HtmlTag& tag)
{
    if (tag.kind == HtmlTag::Comment || (tag.kind == HtmlTag::Start && !endsItsKind(tag.name)))
        return;
    const auto found = byName_.constFind(tag.name);
    if (found == byName_.constEnd() || found->empty())
        return;
    if (tag.kind == HtmlTag::End || containers_.empty() || found->back() > containers_.back())
        endFrom(found->back());
}

void HtmlOpenElements::endFrom(std::size_t index)
{
    while (elements_.size() > index) {
        const QString& name = elements_.back().name;
        byName_[name].pop_back();
        if (!containers_.empty() && containers_.back() == elements_.size() - 1)
            containers_.pop_back();
        elements_.pop_back();
    }
}
