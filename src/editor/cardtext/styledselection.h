#pragma once

#include "model/text/styledtextstyle.h"

#include <QColor>
#include <QString>
#include <functional>

class QTextEdit;

// The selection of a styled text area as the Format menu works on it. A
// style is on for a selection when every selected character has it; font,
// size and colour are those of the first selected character. With an
// insertion point, the style is the one the next typed text gets, and
// changing it changes that style.
class StyledSelection {
public:
    explicit StyledSelection(QTextEdit& area);

    int SelLength() const;
    // The style of the first selected character, or of the insertion point.
    StyledTextStyle style() const;

    bool SelBold() const;
    bool SelItalic() const;
    bool SelUnderline() const;
    bool SelOutline() const;
    bool SelShadow() const;
    bool SelCondense() const;
    bool SelExtend() const;
    QString SelTextFont() const;
    double SelTextSize() const;
    QColor SelTextColor() const;

    void setSelBold(bool on);
    void setSelItalic(bool on);
    void setSelUnderline(bool on);
    void setSelOutline(bool on);
    void setSelShadow(bool on);
    void setSelCondense(bool on);
    void setSelExtend(bool on);
    // Removes every style (bold to extend) from the selection.
    void setSelPlain();
    void setSelTextFont(const QString& name);
    void setSelTextSize(double points);
    void setSelTextColor(const QColor& colour);

private:
    bool every(const std::function<bool(const StyledTextStyle&)>& has) const;
    void change(const std::function<void(StyledTextStyle&)>& edit);

    QTextEdit& area_;
};
