#pragma once

#include "model/project/pictureexportsettings.h"

#include <QString>

// What the build dialog asks of every build: whether to pack the game into
// a zip archive, and how its pictures are written.
struct BuildChoices {
    bool zip = false;
    PictureExportSettings pictures;
};

// What a Mac game's bundle says about itself: the creator code (four
// MacRoman characters), the version numbers (0 to 255) and the info text.
struct BundleInfo {
    QString creator;
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    QString infoText;
};
