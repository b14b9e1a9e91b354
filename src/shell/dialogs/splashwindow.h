#pragma once

#include "framework/windows/window.h"

class App;
class QLabel;
class QPushButton;

// The first window the author sees: the application's icon, name, version
// and legal notice, and the ways on: New Project, Open Project, Quit.
class SplashWindow : public Window {
    Q_OBJECT
public:
    explicit SplashWindow(App& app);

    QWidget* Canvas1; // the application icon
    QLabel* StaticText1; // "Viri" of the name
    QLabel* StaticText2; // "riv" of the name
    QPushButton* PushButton1; // New Project
    QPushButton* PushButton2; // Open Project
    QPushButton* PushButton3; // Quit
    QLabel* StaticText3; // the version
    QLabel* StaticText4; // the copyright
    QLabel* StaticText5; // "OpenGL Technology Preview"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Canvas1_Paint();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void StaticText3_Open();
    // Hides the window while the step runs, then closes it when a project is
    // open, or shows it again.
    void awayWhile(const std::function<void()>& step);

    App& app_;
};
