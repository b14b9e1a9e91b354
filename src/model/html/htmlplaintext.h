#pragma once

#include <QString>

// The text of HTML without the rich text reader, read once: tags and
// comments left out, character references decoded, white space collapsed
// as a browser shows it (kept inside <pre>). Paragraphs, list items, table
// rows and <br> end lines; table cells are separated by tabs.
class HtmlPlainText
{
public:
    static QString text(const QString& html);
};
