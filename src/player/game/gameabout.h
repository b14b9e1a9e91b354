#pragma once

#include "framework/windows/window.h"

#include <QPointer>
#include <QString>

class GameWindow;
class QLabel;
class QPushButton;

// The game's about box: the about text, a credit line, a link to the home
// page and OK. Its height follows the text. Whoever opens it keeps it, one at
// a time: the game window for its run, the game setup window for the author.
// OK or the link closes it, and the end of its run.
class GameAbout : public Window {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 320;
    static constexpr int DesignHeight = 228;
    static const QString HomePageAddress;

    // Fits the box to the text (280 pixels wide in the System font at 13)
    // and shows it: text height + 108, or 96 without text.
    void AboutWindow(const QString& text);

    // The box's height in the game's terms (without a menu bar of the window).
    int Height() const;
    void setHeight(int height);

    QLabel* StaticText1 = nullptr; // the about text
    QLabel* PlainText[2] = {nullptr, nullptr};
    QPushButton* PushButton1 = nullptr; // OK
    QWidget* Canvas1 = nullptr; // the icon, a link to the home page

    void PushButton1_Action();
    void Canvas1_MouseUp();

protected:
    // The running game's command keys when its game window opened it, else
    // the editor's; the box shows no menu bar of its own.
    void Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Window;
    explicit GameAbout(GameWindow* game = nullptr);

    void Layout();
    void CreateControls();
    // Keeps the bottom-locked controls at their distance from the bottom.
    void placeBottomControls();

    QWidget* content_ = nullptr;
    QPointer<GameWindow> game_;
};
