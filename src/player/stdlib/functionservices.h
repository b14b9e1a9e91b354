#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the script functions ask of the machine besides the framework's
// Platform (keyboard, fonts): random numbers, screens, the mouse button, the
// clock and two system folders. Tests set overrides.
class FunctionServices
{
public:
    struct Overrides {
        // Draws from 0 up to but not including 1.
        std::function<double()> random;
        // The colour depth of each screen, the main screen first.
        std::optional<QList<int>> screenDepths;
        std::optional<bool> mouseDown;
        std::optional<QDateTime> now;
        std::optional<QString> systemFolder;
        std::optional<QString> preferencesFolder;
    };

    static double Rnd();
    static int ScreenCount();
    // The depth in bits per pixel of screen index (from 0); none when there is no such screen.
    static std::optional<int> ScreenDepth(int index);
    static bool MouseDown();
    static QDateTime Now();
    static QString SystemFolder();
    static QString PreferencesFolder();

    static Overrides& overrides();
};
