#pragma once

#include <QSize>
#include <QStringList>
#include <optional>

// What the program asks of the machine: the main screen, the installed fonts,
// the multimedia back end, the keyboard. Tests set overrides.
class Platform {
public:
    struct Overrides {
        std::optional<QSize> mainScreenSize;
        std::optional<QStringList> installedFonts;
        std::optional<bool> multimediaAvailable;
        std::optional<Qt::KeyboardModifiers> keyboardModifiers;
    };

    static QSize mainScreenSize();
    static QStringList installedFonts();
    static bool multimediaAvailable();
    static Qt::KeyboardModifiers keyboardModifiers();

    static Overrides& overrides();
};
