#pragma once

#include "model/text/styledtextrun.h"

#include <QList>
#include <QString>

// One paragraph of card text: its alignment and its runs, adjacent runs
// always differing in style.
class StyledTextParagraph
{
public:
    enum class Alignment { Left, Center, Right, Justified };

    Alignment alignment = Alignment::Left;
    QList<StyledTextRun> runs;

    QString plainText() const;
    bool operator==(const StyledTextParagraph& other) const = default;
};
