#pragma once

#include "framework/controls/selectallarea.h"

#include <QColor>
#include <QStringList>
#include <QTextCharFormat>

// The read-only styled view of the scripting reference. It renders one
// entry's markup (a bold syntax line, then Explanation, Examples and Related
// Items sections) and turns a click on a link into ClickedLink with the
// link's target. Links are the only runs both bold and underlined.
//
// Entry markup, lines split at "\n": 1 name, 2 parameters, 3 result kind,
// 4 "<explanation>", explanation lines, "</explanation>", "<examples>",
// example lines, "</examples>", "<related>", one related item a line,
// "</related>". A related item is either "link, kind, Topic:Item" or just
// "Topic:Item" (the link is the item less its last word, the kind that word).
class HelpEditField : public SelectAllArea {
    Q_OBJECT
public:
    explicit HelpEditField(QWidget* parent = nullptr);

    // The target (a reference name) and the visible text of each link shown.
    QStringList URLs;
    QStringList URLTriggers;
    // While true, selection changes are not examined for links.
    bool supress = false;

    // Replaces the content with the rendered entry and its links.
    void LoadFromString(const QString& entry);
    // Raises ClickedLink as if that link had been clicked.
    void ClickLink(const QString& linkText, const QString& target);

    // Writing runs: the insertion style, changed attribute by attribute, and
    // text appended at the end in that style.
    void SelTextFont(const QString& font);
    // Sizes are in pixels, as the window's layout is.
    void SelTextSize(int size);
    void SelBold(bool on);
    void SelItalic(bool on);
    void SelUnderline(bool on);
    void SelTextColor(const QColor& colour);
    void SelText(const QString& text);
    // Empties the text; the insertion style returns to the view's own.
    void ClearText();
    // Replaces the content with styled text given as HTML.
    void SetStyledText(const QString& html);
    void ScrollToTop();

    // A font of the window's layout, its size in pixels.
    static QFont layoutFont(const QString& name, int pixels);

    // The run-style test of the link detection.
    static bool isLinkStyle(const QTextCharFormat& format);
    QTextCharFormat formatAt(int position) const;

signals:
    void ClickedLink(const QString& linkText, const QString& target);

private:
    void Event_SelChange();
    void writeRelated(const QString& line, int lineNumber, int lineCount);

    QTextCharFormat style_;
    bool examining_ = false;
    int linkStart_ = -1;
    int linkEnd_ = -1;
};
