#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Chooses the row of the popup menu that shows the text, as a user does:
// opens the menu and clicks the row. False when the menu has no such row or
// did not open.
inline bool chooseInPopup(QComboBox* popup, const QString& text)
{
    const int row = popup->findText(text);
    if (row < 0)
        return false;
    popup->showPopup();
    QAbstractItemView* list = popup->view();
    if (!list->isVisible())
        return false;
    const QPoint at = list->visualRect(popup->model()->index(row, popup->modelColumn())).center();
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    return !list->isVisible();
}
