#pragma once

#include <QString>

// Gives another program's HTML its font sizes in points before the rich
// text reader sees it, since that reader keeps points and pixels only and
// knows no enclosing size. Every element that sets its size (a style's
// font-size, a rule of the page's style sheets, a heading, <small>, <big>,
// <font size>) gets it in points: a CSS pixel is three quarters of a point,
// em and % are relative to the enclosing size, the outermost being the
// given one. Everything else of the HTML stays as it is. Each character is
// read a fixed number of times.
class HtmlFontSizes
{
public:
    static QString inPoints(const QString& html, double enclosingPoints);
    // The factor of the enclosing size that rich text's relative size steps
    // (<small>, <big>, headings, <font size>) give, for steps -2 to +4.
    static double relativeSize(int adjustment);
};
