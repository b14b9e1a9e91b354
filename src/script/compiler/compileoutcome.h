#pragma once

#include "script/compiler/compileerrorlist.h"

#include <QString>
#include <optional>

// What a whole-project compile found, for its caller to show.
struct CompileOutcome {
    // Every script compiled and every table fits.
    bool compiled = false;
    // Refused because another compile was running.
    bool busy = false;
    // The error that stopped the compile, to be shown at its script.
    std::optional<CompileErrorList::Entry> stopError;
    // The compile ran to its end collecting errors; they are the compiler's
    // Errors() (none after a clean compile).
    bool collected = false;
    // The first compiled table over its limit, in the author's words.
    QString tableLimit;
};
