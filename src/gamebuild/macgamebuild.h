#pragma once

#include "gamebuild/buildchoices.h"

#include <QString>

class CompiledTables;
class Project;

// The Mac game: NAME.app with Contents/PkgInfo, Contents/Info.plist, the
// player as Contents/MacOS/RuntimeMac and the data file
// Contents/Resources/viririv.dat with the game's picture and sound files.
class MacGameBuild {
public:
    // Asks where to save the game, starting in the folder (beside the
    // project when empty), and builds it there; true when the build was
    // cancelled or failed, false when the game is complete. The folder
    // becomes the one chosen.
    static bool CompileMac(const Project& project, const CompiledTables& tables, const BuildChoices& choices,
                           const BundleInfo& info, QString& folder);
};
