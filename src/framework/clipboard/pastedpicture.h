#pragma once

#include "framework/core/result.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QMimeData;

// What a paste takes of a picture on the clipboard: this program's own at
// once, another program's within a paste's bounds (PasteChoice) in the
// first picture format it offers that can be read here, PNG first. Another
// program's picture is handed over as the bytes it offered, for the caller
// to read as it reads a file of them.
namespace PastedPicture {
// Whether the clipboard offers a picture, or may (ClipboardFormats): told
// without waiting on another program.
bool mayBeOffered();

// This program's own picture, or another program's bytes; both empty when
// no picture is offered.
struct Pasted {
    QImage own;
    QByteArray bytes;
};
// What the paste takes; the problem when a picture was offered but could
// not be had.
Result<Pasted> taken();

// What a drop of another program's drag brings for a picture, read within
// a paste's bounds: a picture's bytes, or else the local file its list
// names first.
struct Dropped {
    QByteArray bytes;
    QString file;
};
// What the drop brings; the problem when it brought neither.
Result<Dropped> dropped(const QMimeData& data);
}
