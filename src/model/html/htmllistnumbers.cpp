#include "model/html/htmllistnumbers.h"

#include "model/html/htmlrewriter.h"
#include "model/html/htmltags.h"
#include "model/text/listnumerals.h"

#include <algorithm>
#include <limits>

namespace {

int clamped(qint64 number)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), number, qint64(std::numeric_limits<int>::max())));
}

struct OpenList
{
    QString name;
    std::optional<int> start;
    bool reversed = false;
    // The indexes of its items and their own values.
    std::vector<std::pair<std::size_t, std::optional<int>>> items;
};

// A browser's reading of an integer attribute: white space, a sign, digits,
// then anything; nothing without a digit. Numbers past the range of int are
// taken as its bound.
std::optional<int> integer(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() && (value[i] == u' ' || value[i] == u'\t' || value[i] == u'\n' || value[i] == u'\f' || value[i] == u'\r'))
        ++i;
    const bool negative = i < value.size() && value[i] == u'-';
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+'))
        ++i;
    if (i == value.size() || value[i] < u'0' || value[i] > u'9')
        return std::nullopt;
    constexpr qint64 Beyond = qint64(std::numeric_limits<int>::max()) + 2;
    qint64 number = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i)
        number = qMin(number * 10 + (value[i].unicode() - u'0'), Beyond);
    return clamped(negative ? -number : number);
}

}  // namespace

HtmlListNumbers::HtmlListNumbers(const QString& html)
{
    HtmlRewriter out(html);
    std::vector<OpenList> lists;
    const auto close = [this, &lists] {
        OpenList& list = lists.back();
        // Counting stops at the bounds of int, as in a browser.
        qint64 number = list.start.value_or(list.reversed ? clamped(qint64(list.items.size())) : 1);
        for (const auto& [index, value] : list.items) {
            number = value.value_or(clamped(number));
            numbers_[index] = int(number);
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
