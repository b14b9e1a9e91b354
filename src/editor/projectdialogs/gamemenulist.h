#pragma once

#include <QTableWidget>

// The game menu editor's list: one row per menu item, edited in place (a
// name of at most 24 characters, a key of one), reordered by dragging a row,
// which moves all of its cells, the hidden script included.
class GameMenuList : public QTableWidget {
    Q_OBJECT
public:
    explicit GameMenuList(QWidget* parent = nullptr);

    // Moves the row with all its cells to another position and selects it there.
    void moveRow(int from, int to);
    // A row of empty cells at the end, the number cell read-only.
    void appendRow();
    // The text of a cell; empty for a cell never written.
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // The script of a row, kept as its bytes in the hidden column.
    QByteArray script(int row) const;
    void setScript(int row, const QByteArray& script);
    // Ends an edit in progress, keeping what was typed.
    void commitOpenEdit();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A drag of this list's rows: its own, or one whose source is not known.
    bool ownRows(const QDropEvent* event) const;
};
