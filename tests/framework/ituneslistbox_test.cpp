/*
 * Checks the row striping of the list by grabbing it as an image and reading single pixels.
 * FiveRows builds the list and turns a row and column into a pixel of that image. Colours are
 * compared exactly, so each probe has to land on plain background.
 */
#include "framework/controls/ituneslistbox.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {
// Five rows of two columns, the second row's text kept clear of the probes.
struct FiveRows {
    FiveRows()
    {
        list.setColumnCount(2);
        list.setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Kind")});
        list.resize(300, 260);
        for (int row = 0; row < 5; ++row)
            list.addTopLevelItem(new QTreeWidgetItem({QStringLiteral("r%1").arg(row), QString()}));
        // A fixed width leaves room to the right of the short captions, where cell() takes its
        // probe.
        list.header()->resizeSection(0, 120);
    }
    // The colour at the right end of a cell of the row, clear of its text.
    QRgb cell(const QImage& shot, int row, int column) const
    {
        // visualRect answers in viewport coordinates, but the grabbed image covers the whole list
        // with its header, so the point is mapped to the list first.
        const QRect rect = list.visualRect(list.model()->index(row, column));
        const QPoint at = list.viewport()->mapTo(&list, QPoint(rect.right() - 3, rect.center().y()));
        return shot.pixel(at);
    }
    iTunesListbox list;
};
}

TEST(iTunesListbox, EvenRowsArePaleBlueAcrossEveryColumn)
{
    FiveRows f;
    const QImage shot = f.list.grab().toImage();
    const QRgb base = f.list.palette().color(QPalette::Base).rgb();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(f.cell(shot, row, column), row % 2 == 0 ? qRgb(0xED, 0xF3, 0xFE) : base) << row << "," << column;
    }
}

TEST(iTunesListbox, SelectedRowsShowTheHighlightAndRowsBelowTheItemsStayStriped)
{
    FiveRows f;
    f.list.setCurrentItem(f.list.topLevelItem(2));
    f.list.setFocus();
    const QImage shot = f.list.grab().toImage();
    EXPECT_NE(f.cell(shot, 2, 0), qRgb(0xED, 0xF3, 0xFE));
    EXPECT_NE(f.cell(shot, 2, 0), f.list.palette().color(QPalette::Base).rgb());

    // Row positions 5 and 6, below the last item.
    const QRect last = f.list.visualRect(f.list.model()->index(4, 0));
    const QPoint origin = f.list.viewport()->mapTo(&f.list, QPoint(10, 0));
    // One row height below the centre of row 4 is the centre of position 5, which is odd and
    // plain. Two heights below is position 6, which is even and striped.
    EXPECT_EQ(shot.pixel(origin.x(), origin.y() + last.center().y() + last.height()),
              f.list.palette().color(QPalette::Base).rgb());
    EXPECT_EQ(shot.pixel(origin.x(), origin.y() + last.center().y() + 2 * last.height()), qRgb(0xED, 0xF3, 0xFE));
}
