#pragma once

#include "framework/window.h"

class App;
class QLabel;
class QPushButton;

// The first window the author sees: the application's icon, name, version
// and legal notice, and the ways on: New Project, Open Project, Quit.
class SplashWindow : public Window {
    Q_OBJECT
public:
    explicit SplashWindow(App& app);

    QWidget* Canvas1;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QPushButton* PushButton1;
    QPushButton* PushButton2;
    QPushButton* PushButton3;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QLabel* StaticText5;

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
