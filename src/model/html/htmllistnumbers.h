#pragma once

#include <QString>
#include <QTextListFormat>
#include <optional>
#include <vector>

// The numbers the items of a page's numbered lists show, as a browser counts
// them: from <ol start>, down in <ol reversed>, from an item's <li value>.
// The rich text reader counts every list from 1, so each item of a numbered
// list is marked with its index, as the user state of its paragraph.
class HtmlListNumbers
{
public:
    explicit HtmlListNumbers(const QString& html);

    // The HTML with its numbered items marked.
    const QString& html() const { return html_; }
    // The number of the item a paragraph's user state marks; nothing for
    // another paragraph.
    std::optional<int> number(int userState) const;

    // A number as a list of that style writes it; numbers that style has
    // no letters for are written in digits.
    static QString text(int number, QTextListFormat::Style style);

private:
    QString html_;
    std::vector<std::optional<int>> numbers_;
};
