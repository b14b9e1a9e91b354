#pragma once

#include "build/buildchoices.h"

class CompiledTables;
class Project;

// The Mac game: NAME.app with Contents/PkgInfo, Contents/Info.plist, the
// player as Contents/MacOS/RuntimeMac and the data file
// Contents/Resources/viririv.dat with the game's picture and sound files.
class MacGameBuild {
public:
    // Asks where to save the game and builds it there; true when the build
    // was cancelled or failed, false when the game is complete.
    static bool CompileMac(const Project& project, const CompiledTables& tables, const BuildChoices& choices,
                           const BundleInfo& info);
};
