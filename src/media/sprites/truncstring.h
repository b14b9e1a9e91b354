#pragma once

#include <QString>

// Shortens a text to fit a width in pixels when drawn in a named font at a
// size in points: cut at its end or in its middle, the cut marked with one
// ellipsis character (U+2026). Characters are never split.
namespace TruncString {

// The text unchanged when it fits; otherwise as many of its characters
// as fit with the ellipsis, at the end or (middle true) between the
// beginning and the end. Fonts map as everywhere in the editor (a
// missing family becomes the system's substitute); a size of 0 is the
// default size.
QString TruncString(const QString& text, int width, bool middle, const QString& fontName, int size);

} // namespace TruncString
