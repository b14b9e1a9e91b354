#pragma once

#include "framework/windows/window.h"
#include "model/project/project.h"

#include <QString>
#include <array>
#include <cstdint>

class ColorWell;
struct EditorSettings;
class NumberField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The "Create New Game" dialog: the card count, the starting card, the game's
// window size, the layout, buttons, frames and colour of every new card, and
// four window options. OK replaces the open project, without asking, by a new
// untitled and unchanged one of that many cards; Cancel changes nothing.
// The dialog makes the project; whoever shows it (the shell) follows its
// signals to replace the card editor window and show the project in it.
class NewGame : public Window {
    Q_OBJECT
public:
    // The settings are the editor's: the default card count.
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

signals:
    // OK accepted the entries: the open project goes without a question, and
    // a fresh, hidden card editor window is wanted for the new one, whose
    // cards are not made yet. The new project takes the open one's
    // full-screen flag, set here.
    void projectStarting(Project& project);
    // The new project's cards are made: its window is to show its first card,
    // not yet in front.
    void projectMade(const ProjectPtr& project);
    // The dialog has closed after making the project: its window comes to
    // the front, unchanged.
    void projectShown();

protected:
    void Open() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditorSettings& settings_;
};
