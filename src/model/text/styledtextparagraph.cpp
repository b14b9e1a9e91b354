/*
 * Joins the text of a paragraph's runs, dropping their styles.
 */
#include "model/text/styledtextparagraph.h"

QString StyledTextParagraph::plainText() const
{
    QString text;
    for (const StyledTextRun& run : runs)
        text += run.text;
    return text;
}
