#pragma once

#include <QTreeWidget>

// A list box (columns, headings, selection as usual) whose even rows, counted
// from 0, are painted pale blue right across, also below the last item. The
// selection highlight and the cells' contents are drawn over the stripes.
class iTunesListbox : public QTreeWidget {
    Q_OBJECT
public:
    explicit iTunesListbox(QWidget* parent = nullptr);

    static inline const QColor stripe = QColor(0xED, 0xF3, 0xFE);

protected:
    void paintEvent(QPaintEvent* event) override;
};
