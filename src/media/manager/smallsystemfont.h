#pragma once

#include <QFont>

// The small system font of the palette's buttons, list and tab bar: the
// general font at 11 pixels, the size those controls are laid out for.
QFont SmallSystemFont();
