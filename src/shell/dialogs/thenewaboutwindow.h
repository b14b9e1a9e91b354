#pragma once

#include "framework/windows/window.h"

#include <array>

class QLabel;
class QTextEdit;

// The about window: the application's icon, name, version line, credits
// with bold headings, and the legal notice. An ordinary document window,
// closed with its close box or File > Close.
class TheNewAboutWindow : public Window {
    Q_OBJECT
public:
    TheNewAboutWindow();

    QTextEdit* EditField1; // the credits
    // 0: the version line, 1: the legal notice.
    std::array<QLabel*, 2> SmallText{};
    QLabel* StaticText2; // the name
    QWidget* Canvas1; // the application icon

    // Makes bold every line of the credits that holds a colon.
    void EditField1_Open();
    // The label's laid-out text with its first "%" replaced by the short
    // version string less its first character.
    static QString VersionText(const QString& laidOut, const QString& shortVersion);

    bool _FileClose_Action();

protected:
    void Open() override;
    void Close() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SmallText_Open(QLabel* label);
    void Canvas1_Paint();
    void Event_EnableMenuItems();
};
