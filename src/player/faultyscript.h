#pragma once

#include "model/project.h"

#include <QString>
#include <cstdint>
#include <optional>

class ScriptLocation;

// Takes the author from a run-time error to the script in error: reads the
// location text that the error was reported under and hands the script to
// the installed compile error views, which open it at the line with the
// message. A location of none of the known forms is reported as such.
class FaultyScript {
public:
    static void Show(const Project& project, const QString& location, int32_t line, const QString& message);

    // The script that a location text names; none when the text has none of
    // the forms, or names a method or game menu item that the project lacks.
    // Card, button and click-area numbers are not checked.
    static std::optional<ScriptLocation> Read(const Project& project, const QString& location);
    // Whether the text has one of the forms.
    static bool Recognised(const QString& location);
};
