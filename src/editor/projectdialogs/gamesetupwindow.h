#pragma once

#include "editor/projectdialogs/gamemenusetup.h"
#include "editor/projectdialogs/projcards.h"
#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"
#include "model/project/project.h"

#include <QPointer>
#include <QString>
#include <array>

class CardDocument;
class GameAbout;
class NumberField;
class QCheckBox;
class QLabel;
class QPushButton;
class SelectAllArea;

// The Game Setup window: the open project's game settings, each written at
// once as its control changes and marking the project changed. It shows the
// card count (changed through the card count dialog), and edits the starting
// card, the appearance options, the game's menus and its about text. At most
// one is open; MainWin::EditGameSetup opens it. (The player's GameSetup is
// what a run starts from; this is the window.)
class GameSetupWindow : public Window {
    Q_OBJECT
public:
    explicit GameSetupWindow(CardDocument& document);

    // Cards:, Starting card:, Appearance:, Menus:, About text:
    std::array<QLabel*, 5> PlainText{};
    QLabel* StaticText5 = nullptr; // the number of cards
    QPushButton* PushButton1 = nullptr; // Setup… of the card count
    NumberField* EditField2 = nullptr; // the starting card
    QCheckBox* CheckBox1 = nullptr; // Hide desktop
    QCheckBox* CheckBox2 = nullptr; // Center game window
    QCheckBox* CheckBox6 = nullptr; // Hide title bar
    QCheckBox* CheckBox7 = nullptr; // Hide menu bar/dock
    QCheckBox* CheckBox4 = nullptr; // File: New Game
    QCheckBox* CheckBox3 = nullptr; // File: Open/Save Game
    QCheckBox* CheckBox5 = nullptr; // Game Menu
    QPushButton* PushButton2 = nullptr; // Setup… of the game menu
    SelectAllArea* EditField1 = nullptr; // the about text
    QPushButton* PushButton12 = nullptr; // Preview of the about box

    // The last about text that the about field accepted.
    QString old;

    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton12_Action();
    void EditField2_LostFocus();

protected:
    void Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    bool _FileClose_Action();
    bool _EditPaste_Action();
    void CheckBox5_Action();
    void showGameMenuSetup();
    void EditField1_TextChange();
    // True refuses the key.
    bool EditField1_KeyDown(const QKeyEvent& key);
    void EditField2_TextChange();
    // Each check box but the Game Menu box writes its value to its setting.
    void bindCheckBox(QCheckBox* box, bool& setting);
    void markChanged();
    // Shows the settings anew when they were changed elsewhere (the build dialog).
    void followSettings();
    GameSettings& settings() { return project_->Settings; }

    // The project whose settings the window edits: the one open when it was made.
    ProjectPtr project_;
    QPointer<CardDocument> document_;
    // The about box that About shows the text in.
    WindowSlot<GameAbout> about_;
    // The card count sheet and the game menu dialog it opens.
    WindowSlot<ProjCards> projCards_;
    WindowSlot<GameMenuSetup> gameMenuSetup_;
};
