#pragma once

#include "framework/core/result.h"

#include <QImage>
#include <QString>

class QMimeData;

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

// What a drop of another program's drag brings for a picture, read within
// a paste's bounds: a picture, or else the local file its list names first.
struct Dropped {
    QImage picture;
    QString file;
};
// What the drop brings; the problem when it brought neither, or a picture
// that could not be read.
Result<Dropped> dropped(const QMimeData& data);
}
