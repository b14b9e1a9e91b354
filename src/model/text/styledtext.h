#pragma once

#include "model/text/styledtextparagraph.h"
#include "model/text/styledtextstyle.h"

#include <QList>
#include <QString>

// The styled text of a card: one or more paragraphs of styled runs. Built by
// appending text; line ends in appended text start new paragraphs, and text
// in the style of the run before it joins that run, so equal texts have
// equal forms.
class StyledText
{
public:
    using Alignment = StyledTextParagraph::Alignment;

    StyledText();

    // Plain text (an old card text) in one style; CR, LF and CR LF end lines.
    static StyledText fromPlainText(const QString& text, const StyledTextStyle& style = StyledTextStyle());

    void appendText(const QString& text, const StyledTextStyle& style);
    // Starts a paragraph with the alignment of the current one.
    void appendParagraph();
    // Alignment of the current (last) paragraph.
    void setAlignment(Alignment alignment);

    const QList<StyledTextParagraph>& paragraphs() const { return m_paragraphs; }
    // Paragraphs joined by CR.
    QString plainText() const;
    bool isEmpty() const;

    bool operator==(const StyledText& other) const = default;

private:
    void appendToRun(const QString& text, const StyledTextStyle& style);

    QList<StyledTextParagraph> m_paragraphs;
};
