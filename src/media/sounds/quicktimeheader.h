#pragma once

#include <QByteArray>

// The file type box that the project reader takes for QuickTime sound data:
// 32 bytes, major and compatible brand 'qt  ', zero padding.
class QuickTimeHeader {
public:
    static QByteArray ftyp();

    // Replaces the leading ftyp box of a movie (or puts one in front when it
    // has none) with ftyp() and moves every stco/co64 chunk offset in its moov
    // box along with the data. Returns false, leaving the movie unchanged,
    // when its boxes do not add up or an offset would leave its range.
    static bool rewrite(QByteArray& movie);
};
