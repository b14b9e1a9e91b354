#pragma once

#include <QStyledItemDelegate>

// Colours the entry rows of the reference's topic tree: white when
// selected, grey when the entry's text is empty, black otherwise. Other
// rows keep the list's own colours.
class ReferenceRowPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
