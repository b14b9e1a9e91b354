#pragma once

#include "framework/window.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class ColorWell;
struct EditorSettings;
class MainWin;
class NumberField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The "Create New Game" dialog: the card count, the starting card, the game's
// window size, the layout, buttons, frames and colour of every new card, and
// four window options. OK replaces the open project, without asking, by a new
// untitled and unchanged one of that many cards; Cancel changes nothing.
// The card editor window it makes is announced before the project is put
// into it, so that its maker can hand it the document and its palettes.
class NewGame : public Window {
    Q_OBJECT
public:
    // The settings are the editor's: the default card count, and handed to
    // the card editor window that OK makes.
    explicit NewGame(EditorSettings& settings);

    // Cards:, Starting card:, Appearance:, Background:, Window Size:, Layout:, Buttons:
    std::array<QLabel*, 7> PlainText{};
    NumberField* ncs = nullptr;
    NumberField* EditField1 = nullptr; // the starting card
    QComboBox* winsize = nullptr;
    QComboBox* WinType = nullptr;
    QComboBox* PopupMenu1 = nullptr; // the number of buttons
    QCheckBox* CheckBox1 = nullptr; // Hide desktop
    QCheckBox* DoCentered = nullptr;
    QCheckBox* hidetitle = nullptr;
    QCheckBox* CheckBox2 = nullptr; // Hide menu bar/dock
    QCheckBox* framp = nullptr;
    QCheckBox* framt = nullptr;
    ColorWell* Canvas1 = nullptr; // the background colour
    QPushButton* PushButton2 = nullptr; // Cancel
    QPushButton* PushButton1 = nullptr; // OK

    void PopupMenu1_Change();
    // OK and Cancel.
    void PushButton1_Action();
    void PushButton2_Action();
    void ncs_Open();
    void Canvas1_Opened();
    void winsize_Change();

    // The window size code of a row of the window-size pop-up (rows 4 and 8
    // are separators and have none).
    static int32_t WindowSizeCode(int row);
    // The button count of a row's text of the button pop-up: its digits up
    // to the first blank.
    static int32_t ButtonCount(const QString& rowText);

    // Shows the dialog without waiting, or waits until it has closed; each
    // gives the dialog to prepare before it shows.
    static NewGame* Show(EditorSettings& settings, const std::function<void(NewGame&)>& prepare = {});
    static void ShowModal(EditorSettings& settings, const std::function<void(NewGame&)>& prepare = {});

signals:
    // OK made a fresh, hidden card editor window for the new project.
    void windowMade(MainWin* window);
    // The new project shows its first card; its window is not yet in front.
    void projectMade(MainWin* window);

protected:
    void Open() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditorSettings& settings_;
};
