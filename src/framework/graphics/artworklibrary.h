#pragma once

#include <QCursor>
#include <QHash>
#include <QString>
#include <memory>

class Picture;
using PicturePtr = std::shared_ptr<Picture>;
using MouseCursorPtr = std::shared_ptr<QCursor>;

// Pictures and cursors read from one folder on first use and kept for good,
// so every later call hands out the very same object. A read that fails
// keeps nothing, and the next call tries again.
class ArtworkLibrary {
public:
    explicit ArtworkLibrary(QString folder);

    // The picture in the file; a GIF picture is made Transparent (white not
    // drawn) once, right after it is read. nullptr when it cannot be read.
    PicturePtr picture(const QString& fileName);
    // The cursor of the id, from "cursor<id>.png" with its hotspot from the
    // cursor table; nullptr when it cannot be read.
    MouseCursorPtr cursor(int id);
    // Lets go of every cursor (at program end, before the window system goes).
    void releaseCursors();

private:
    QString folder_;
    QHash<QString, PicturePtr> pictures_;
    QHash<int, MouseCursorPtr> cursors_;
};
