/*
 * Builds card text from front to back, adding only to the last paragraph. The constructor makes
 * the first paragraph and no method removes one, which the calls to last() and first() rely on.
 * appendText cuts its text at line ends and passes the pieces to appendToRun, which skips empty
 * ones and joins neighbours of equal style.
 */
#include "model/text/styledtext.h"

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

StyledText::StyledText() : m_paragraphs(1) {}

StyledText StyledText::fromPlainText(const QString& text, const StyledTextStyle& style)
{
    StyledText result;
    result.appendText(text, style);
    return result;
}

void StyledText::appendText(const QString& text, const StyledTextStyle& style)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineEnd(text[i]))
            continue;
        appendToRun(text.mid(start, i - start), style);
        appendParagraph();
        // CR LF is one line end; without this skip the LF would add an empty paragraph.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // After a final line end the rest is empty, so "a" with a CR gives two paragraphs, the second
    // without runs.
    appendToRun(text.mid(start), style);
}

void StyledText::appendParagraph()
{
    StyledTextParagraph next;
    next.alignment = m_paragraphs.last().alignment;
    m_paragraphs.append(next);
}

void StyledText::setAlignment(Alignment alignment)
{
    m_paragraphs.last().alignment = alignment;
}

QString StyledText::plainText() const
{
    QString text;
    for (qsizetype i = 0; i < m_paragraphs.size(); ++i) {
        if (i > 0)
            text += u'\r';
        text += m_paragraphs[i].plainText();
    }
    return text;
}

bool StyledText::isEmpty() const
{
    // A lone line end already makes two paragraphs, so such a text is not empty.
    return m_paragraphs.size() == 1 && m_paragraphs.first().runs.isEmpty();
}

void StyledText::appendToRun(const QString& text, const StyledTextStyle& style)
{
    if (text.isEmpty())
        return;
    QList<StyledTextRun>& runs = m_paragraphs.last().runs;
    if (!runs.isEmpty() && runs.last().style == style)
        runs.last().text += text;
    else
        runs.append(StyledTextRun{text, style});
}
