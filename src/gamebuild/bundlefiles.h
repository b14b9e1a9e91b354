#pragma once

#include "gamebuild/buildchoices.h"

#include <QByteArray>
#include <QString>

// The two small files that make a folder a Mac application bundle.
class BundleFiles {
public:
    // "APPL" and the creator code's four MacRoman bytes, no line end.
    static QByteArray PkgInfo(const QString& creator);
    // The property list, one line of UTF-8 with no line end.
    static QByteArray InfoPlist(const QString& gameName, const BundleInfo& info);
};
