#pragma once

#include "model/text/styledtextstyle.h"

#include <QString>

// A stretch of text in one style. Never holds a line end.
struct StyledTextRun
{
    QString text;
    StyledTextStyle style;

    bool operator==(const StyledTextRun& other) const = default;
};
