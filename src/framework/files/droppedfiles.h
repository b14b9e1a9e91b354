#pragma once

#include <QStringList>

class QMimeData;

// The local files that a drop or a paste names (its text/uri-list), in
// order; other addresses are passed over and never become text. The list is
// read a name at a time, so that one of any length costs only the names
// taken.
class DroppedFiles {
public:
    // The paths of the first files named, at most most of them; *more tells
    // whether the data names more.
    static QStringList of(const QMimeData& data, qsizetype most, bool* more = nullptr);
    // The same of a list (text/uri-list) itself.
    static QStringList in(const QByteArray& list, qsizetype most, bool* more = nullptr);
    // Whether the data names a local file.
    static bool any(const QMimeData& data);
    // Whether the list (text/uri-list) names a local file.
    static bool anyIn(const QByteArray& list);
};
