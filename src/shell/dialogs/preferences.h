#pragma once

#include "framework/windows/window.h"

#include <array>

class App;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SelectAllField;

// The editor's preferences dialog: the default number of cards, filter
// windows at full size, the script font and size, and the debugging
// choices. OK checks the two numbers, stores every value in the application
// object, restyles the open script windows when the font or size changed and
// writes the preferences file; Cancel changes nothing.
class Preferences : public Window {
    Q_OBJECT
public:
    explicit Preferences(App& app);

    std::array<QLabel*, 6> PlainText{};
    QCheckBox* CheckBox2; // Open filter windows at full size
    SelectAllField* EditField1; // the default number of cards
    QComboBox* PopupMenu1; // the script font
    SelectAllField* EditField3; // the script size
    QCheckBox* CheckBox4; // Show variables when running game
    QCheckBox* CheckBox5; // Show multiple compile errors
    QCheckBox* CheckBox6; // Auto-save before running game
    QPushButton* PushButton2; // Cancel
    QPushButton* PushButton1; // OK

    // OK and Cancel.
    void PushButton1_Action();
    void PushButton2_Action();

protected:
    // The controls from the current preferences.
    void fillControls();
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EditField1_Open();
    void CheckBox2_Open();
    void PopupMenu1_Open();
    void EditField3_Open();
    void CheckBox4_Open();
    void CheckBox5_Open();
    void CheckBox6_Open();
    // Closes the dialog; the menus follow the window that comes to the front.
    void closeAndRefresh();

    App& app_;
};
