#pragma once

#include "framework/windows/window.h"

#include <QPointer>
#include <cstdint>

class GameWindow;
class QTableWidget;

// The floating viewer of a running game's variables: one row per number
// variable, string variable, number array and string array of the compiled
// game, in that order, with its name and value (an array shows its element
// count). It holds no values: it reads the game's state when it opens and
// rewrites one row when the interpreter reports a change. Its game window
// keeps it, one at a time; GameState::VarWinOpen is true exactly while it is
// open.
class VariablesWindow : public Window {
    Q_OBJECT
public:
    // Rewrites the value of one row: kind 0 number variable, 1 string
    // variable, 2 number array, 3 string array; index within its table.
    // Other kinds, and rows the list no longer has, change nothing.
    void UpdateRow(int32_t index, int32_t kind);
    // Removes every row (RESET).
    void DeleteAllRows();

    QTableWidget* ListBox1 = nullptr; // the variables and their values

protected:
    // Shown once filled, unless the listing's yields closed it or its game.
    void Open() override;
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Window;
    explicit VariablesWindow(GameWindow& game);

    void Layout();
    void CreateControls();
    void ListBox1_Open();
    void Event_Open();
    // A click on an array's value cell is not taken by the list.
    bool ListBox1_CellClick(int row, int column);
    bool _FileClose_Action();
    void addRow(const QByteArray& name, const QString& value, bool underlined);
    void setValue(int row, const QString& value);

    // Event_Resized: the list fills the area one pixel past each edge, 14
    // pixels short of the bottom; the value column takes what the name
    // column leaves.
    void placeList();

    QPointer<GameWindow> game_;
    QWidget* area_ = nullptr;
};
