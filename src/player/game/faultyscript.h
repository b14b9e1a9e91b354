#pragma once

#include <QString>
#include <cstdint>

class RunLocation;

// Takes the author from a run-time error to the script in error: hands the
// script of the location to the installed compile error views, which open
// it at the line with the message. A location that names no script is
// reported as such.
class FaultyScript {
public:
    static void Show(const RunLocation& location, int32_t line, const QString& message);
};
