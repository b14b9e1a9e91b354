#pragma once

#include <QString>
#include <QStringList>

// Whether each library under src/ links exactly the Qt modules (and FFmpeg)
// whose headers its files include.
namespace LibraryLinks {

// One line per module that a library's CMakeLists.txt links without using,
// or uses without linking; empty when they match. qtHeaders is the folder
// that holds Qt's module header folders (QtCore/, QtWidgets/, ...).
QStringList mismatches(const QString& sourceRoot, const QString& qtHeaders);

} // namespace LibraryLinks
