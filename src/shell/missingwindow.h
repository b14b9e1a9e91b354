#pragma once

#include <QString>

// Tells the author that a window this version of the editor does not have
// was asked for, instead of doing nothing.
class MissingWindow {
public:
    static void report(const QString& window);
};
