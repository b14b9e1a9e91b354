#pragma once

#include <QStringList>
#include <memory>

class QMimeData;

// What a text area takes of pasted or dropped data, read once into data of
// its own within the bounds of a paste: the HTML for an area that takes rich
// text, else the text. Null when the data offers neither, as the clipboard
// does once the program that filled it has quit: then nothing is pasted. An
// offer that could not be had (too large, or not handed over in time) is
// told after the paste.
namespace PastedText {
// The most a paste brings into these areas: about a second of their work
// here (a script area lays out a megabyte in about a fifth of that, a styled
// area and the game's field in up to a second).
constexpr qsizetype MaxBytes = 1024 * 1024;

// The formats it takes, best first.
QStringList formats(bool richText);
std::unique_ptr<QMimeData> taken(const QMimeData* source, bool richText);
}
