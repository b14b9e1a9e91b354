#pragma once

#include <QByteArray>

// The resource fork of an exported old system sound: one "snd " resource,
// ID 128, with a name, and the AppleDouble companion file that carries a
// resource fork beside a file here.
class SoundResourceFile {
public:
    // A resource fork holding the sound data as its only resource. The name
    // is cut to 255 bytes.
    static QByteArray fork(const QByteArray& name, const QByteArray& soundData);
    // An AppleDouble file holding the fork (and empty Finder info).
    static QByteArray appleDouble(const QByteArray& fork);
};
