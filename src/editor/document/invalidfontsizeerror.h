#pragma once

#include <QString>

// Tells the author that the typed font size is outside 1 to 256.
void InvalidFontSizeError(const QString& typed);
