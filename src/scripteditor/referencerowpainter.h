#pragma once

#include <QStyledItemDelegate>

class ReferenceTexts;

// Colours the entry rows of the reference's topic tree: white when
// selected, grey when the entry's text is empty, black otherwise. Other
// rows keep the list's own colours.
class ReferenceRowPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The texts are not owned; they outlive the painter.
    ReferenceRowPainter(const ReferenceTexts& texts, QObject* parent);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const ReferenceTexts& texts_;
};
