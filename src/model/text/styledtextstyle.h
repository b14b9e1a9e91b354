#pragma once

#include <QColor>
#include <QString>

// The character style of a run of card text. The font is kept under its Mac
// name as stored in the project ("Geneva", "System"); mapping to an
// installed family happens only for display.
class StyledTextStyle
{
public:
    QString fontName = QStringLiteral("System");
    double size = 12;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool outline = false;
    bool shadow = false;
    bool condense = false;
    bool extend = false;
    QColor color = QColor(0, 0, 0);

    // Colours compare by their RGB value only, whatever QColor spec made them.
    bool operator==(const StyledTextStyle& other) const;
    bool operator!=(const StyledTextStyle& other) const { return !(*this == other); }
};

size_t qHash(const StyledTextStyle& style, size_t seed = 0);
