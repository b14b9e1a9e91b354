#pragma once

#include <memory>

class QMimeData;

// What a text area takes of pasted or dropped data, read once into data of
// its own: the text, and the HTML too for an area that takes rich text.
// Null when the data offers neither, as the clipboard does once the program
// that filled it has quit: then nothing is pasted.
namespace PastedText {
std::unique_ptr<QMimeData> taken(const QMimeData* source, bool richText);
}
