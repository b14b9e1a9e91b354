/*
 * Builds the Mac game by asking for a place, settling the bundle's name and then driving one
 * GameBuild through its steps. Every step that returns false has already told the author and
 * removed the partial game, so this code only returns true. The folder passed in is both the
 * dialog's starting place and the way the chosen one gets back to the caller.
 */
#include "gamebuild/macgamebuild.h"

#include "gamebuild/bundlefiles.h"
#include "gamebuild/gamebuild.h"

namespace {
const QLatin1String app(".app");
}

bool MacGameBuild::CompileMac(const Project& project, const CompiledTables& tables, const BuildChoices& choices,
                              const BundleInfo& info, QString& folder)
{
    const FolderItem chosen = GameBuild::ChoosePlace(QStringLiteral("Save compiled Macintosh game as:"), project,
                                                     folder, GameBuild::GameName(project) + app);
    if (chosen.isNull())
        return true;
    // Set before anything is built, so the caller gets the chosen folder even when the build
    // fails.
    folder = chosen.Parent().path();
    // Made outside the try block, so that the handler can still call Abandon on it.
    GameBuild build(project, tables, choices);
    try {
        build.Start();
        if (!build.FindPlayer(QStringLiteral("Macintosh")))
            return true;
        const QString name = chosen.Name();
        // A chosen "Maze" becomes the bundle "Maze.app" with the game name "Maze"; a chosen
        // "Maze.APP" is kept as the bundle and also gives "Maze".
        const bool named = name.endsWith(app, Qt::CaseInsensitive);
        const FolderItem bundle = named ? chosen : chosen.Parent().Child(name + app);
        const QString gameName = named ? name.chopped(app.size()) : name;
        // When the ending was added, the chosen place and the bundle's place differ, and both must
        // be free or hold an earlier build.
        if (!build.ClearPlace(chosen) || (!named && !build.ClearPlace(bundle)))
            return true;
        if (!build.CreateGame(bundle, {QStringLiteral("Contents/MacOS"), QStringLiteral("Contents/Resources")}))
            return true;
        const FolderItem contents = build.game().Child(QStringLiteral("Contents"));
        const FolderItem resources = contents.Child(QStringLiteral("Resources"));
        if (!build.CopyPlayer(contents.Child(QStringLiteral("MacOS")).Child(QStringLiteral("RuntimeMac"))))
            return true;
        build.Writing();
        // WriteData stays last because it also writes the list of built files, which has to cover
        // PkgInfo and Info.plist.
        if (!build.WriteFile(contents.Child(QStringLiteral("PkgInfo")), BundleFiles::PkgInfo(info.creator))
            || !build.WriteFile(contents.Child(QStringLiteral("Info.plist")), BundleFiles::InfoPlist(gameName, info))
            || !build.WriteData(resources.Child(QStringLiteral("viririv.dat")), gameName))
            return true;
        // Gives no result to test: a game whose archive failed is still complete, and false is
        // returned.
        build.Zip();
        build.Finish();
        return false;
    } catch (const std::exception& error) {
        build.Abandon(error, QStringLiteral("CompileSetup.CompileCarbon. The game may not have been compiled"));
        return true;
    }
}
