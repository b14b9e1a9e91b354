#pragma once

#include <QtGlobal>

// The largest value each field of the project file and the game data file
// can hold: lengths in bytes, counts in entries.
namespace FieldLimits {

// A length byte: names, short texts, sound names.
constexpr qint64 ShortText = 255;
// A 24-bit length: card scripts, button and click-area records, pictures.
constexpr qint64 Medium = 0xFFFFFF;
// A 32-bit length: global and method scripts, sprites, sounds, whole cards.
constexpr qint64 Long = 0xFFFFFFFFLL;
// A 16-bit count or length: cards, sprites, sounds, methods, card text.
constexpr qint64 Word = 65535;
// A count byte: click areas, game menu items, method parameters, menu commands.
constexpr qint64 Byte = 255;
// The global script count is stored less one in a byte.
constexpr qint64 GlobalScripts = 256;

} // namespace FieldLimits
