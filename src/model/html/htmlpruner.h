#pragma once

#include <QString>

// HTML without what card text never shows: pictures (their data with them)
// and scripts. The rest is copied as it is, so the rich text reader is not
// given work that comes to nothing.
class HtmlPruner
{
public:
    static QString pruned(const QString& html);
};
