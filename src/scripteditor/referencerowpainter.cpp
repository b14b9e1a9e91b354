/*
 * Sets the text colour of each row as it is painted, looking up the entry's text by the number in
 * the second column.
 */
#include "scripteditor/referencerowpainter.h"

#include "scripteditor/referencetexts.h"

ReferenceRowPainter::ReferenceRowPainter(const ReferenceTexts& texts, QObject* parent)
    : QStyledItemDelegate(parent), texts_(texts)
{
}

void ReferenceRowPainter::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString number = index.siblingAtColumn(1).data().toString();
    // Topics and the introduction have no parent row.
    if (!index.parent().isValid() || number.isEmpty())
        return;
    QColor colour(0, 0, 0);
    if (option->state & QStyle::State_Selected) {
        colour = QColor(255, 255, 255);
    } else {
        const std::optional<QString> text = texts_.Text(number.toInt());
        // A number without a record is grey too.
        if (!text || text->isEmpty())
            colour = QColor(153, 153, 153);
    }
    // Styles draw selected text with HighlightedText and other text with Text, so both are set.
    option->palette.setColor(QPalette::Text, colour);
    option->palette.setColor(QPalette::HighlightedText, colour);
}
