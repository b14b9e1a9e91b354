/*
 * Edits a script window's list through the list's item model, in column 0. The row methods fetch
 * the model through rows, which gives null once the window or the list is gone; they then do
 * nothing, or return 0 or an empty text.
 */
#include "editor/document/cardscriptwindow.h"

#include <QAbstractItemView>

namespace {
QAbstractItemModel* rows(const CardScriptWindow& window)
{
    return window ? window.list->model() : nullptr;
}
}

int CardScriptWindow::rowCount() const
{
    QAbstractItemModel* model = rows(*this);
    return model ? model->rowCount() : 0;
}

QString CardScriptWindow::rowText(int row) const
{
    QAbstractItemModel* model = rows(*this);
    return model ? model->data(model->index(row, 0)).toString() : QString();
}

void CardScriptWindow::setRowText(int row, const QString& text) const
{
    if (QAbstractItemModel* model = rows(*this); model && row >= 0 && row < model->rowCount())
        model->setData(model->index(row, 0), text);
}

void CardScriptWindow::insertRow(int row, const QString& text) const
{
    QAbstractItemModel* model = rows(*this);
    // A row equal to the row count appends: with 3 rows, 3 is accepted and 4 is not. The text can
    // be set only after the model has agreed to make the row.
    if (!model || row < 0 || row > model->rowCount() || !model->insertRow(row))
        return;
    model->setData(model->index(row, 0), text);
}

void CardScriptWindow::removeRow(int row) const
{
    if (QAbstractItemModel* model = rows(*this); model && row >= 0 && row < model->rowCount())
        model->removeRow(row);
}

void CardScriptWindow::selectRow(int row) const
{
    QAbstractItemModel* model = rows(*this);
    if (!model || row < 0 || row >= model->rowCount())
        return;
    list->setCurrentIndex(model->index(row, 0));
    // The field may be missing even when the window counts as there, since the bool test covers
    // only window and list.
    if (field)
        field->setFocus();
}

QString CardScriptWindow::buttonRowText(const QString& caption, int32_t buttonNum)
{
    const QString trimmed = caption.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("   Button #%1").arg(buttonNum) : QStringLiteral("   ") + trimmed;
}
