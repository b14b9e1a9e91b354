#include "model/html/htmllistnumbers.h"

#include "model/html/htmlrewriter.h"
#include "model/html/htmltags.h"
#include "model/text/listnumerals.h"

#include <algorithm>

namespace {

struct OpenList
{
    QString name;
    std::optional<int> start;
    bool reversed = false;
    // The indexes of its items and their own values.
    std::vector<std::pair<std::size_t, std::optional<int>>> items;
};

std::optional<int> integer(const QString& value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

HtmlListNumbers::HtmlListNumbers(const QString& html)
{
    HtmlRewriter out(html);
    std::vector<OpenList> lists;
    const auto close = [this, &lists] {
        OpenList& list = lists.back();
        int number = list.start.value_or(list.reversed ? int(list.items.size()) : 1);
        for (const auto& [index, value] : list.items) {
            number = value.value_or(number);
            numbers_[index] = number;
            number += list.reversed ? -1 : 1;
        }
        lists.pop_back();
    };
    HtmlTags tags(html);
    while (const std::optional<HtmlTag> tag = tags.next()) {
        const bool isList = tag->name == QLatin1String("ol") || tag->name == QLatin1String("ul");
        if (tag->kind == HtmlTag::End && isList) {
            // Ends the innermost list of its name and the lists inside it.
            const auto open = std::find_if(lists.rbegin(), lists.rend(),
                                           [&](const OpenList& list) { return list.name == tag->name; });
            for (const auto index = std::distance(open, lists.rend()) - 1; index >= 0 && qsizetype(lists.size()) > index;)
                close();
        }
        if (tag->kind != HtmlTag::Start)
            continue;
        if (isList) {
            lists.push_back(OpenList{tag->name, integer(tag->value(QLatin1StringView("start"))),
                                     tag->attribute(QLatin1StringView("reversed")) != nullptr, {}});
        } else if (tag->name == QLatin1String("li") && !lists.empty() && lists.back().name == QLatin1String("ol")) {
            lists.back().items.emplace_back(numbers_.size(), integer(tag->value(QLatin1StringView("value"))));
            out.setDeclaration(*tag, QLatin1StringView("-qt-user-state"), QString::number(numbers_.size()));
            numbers_.emplace_back();
        }
    }
    while (!lists.empty())
        close();
    html_ = out.result();
}

std::optional<int> HtmlListNumbers::number(int userState) const
{
    if (userState < 0 || std::size_t(userState) >= numbers_.size())
        return std::nullopt;
    return numbers_[std::size_t(userState)];
}

QString HtmlListNumbers::text(int number, QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
        if (number > 0) {
            const QString text = ListNumerals::letters(number);
            return style == QTextListFormat::ListUpperAlpha ? text : text.toLower();
        }
        break;
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman:
        if (number > 0 && number < 4000) {
            const QString text = ListNumerals::roman(number);
            return style == QTextListFormat::ListUpperRoman ? text : text.toLower();
        }
        break;
    default:
        break;
    }
    return QString::number(number);
}
