#pragma once

#include "framework/core/result.h"

#include <QImage>

// What a paste takes of a picture on the clipboard: this program's own at
// once, another program's read within a paste's bounds (PasteChoice) in the
// first picture format it offers that can be read here, PNG first.
namespace PastedPicture {
// Whether the clipboard offers a picture, or may (ClipboardFormats): told
// without waiting on another program.
bool mayBeOffered();
// The picture; a null image when none is offered; the problem when one
// was offered but could not be had or read.
Result<QImage> taken();
}
