#pragma once

#include "framework/files/folderitem.h"
#include "model/project/pictureexportsettings.h"
#include "model/project/project.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "script/tables/compiledtables.h"
#include "script/tables/gamedatafile.h"

#include <QDir>

// Compiles the project and writes it as a built game's data file,
// FOLDER/Resources/GAME.DAT, for the player to run; false when either fails.
inline bool writeBuiltGame(Project& project, const QString& folder, const QString& name)
{
    CompiledTables tables;
    ProjectCompiler compiler;
    CompileProgress progress;
    if (!compiler.CompileScripts(project, tables, CompileOptions{}, progress).compiled)
        return false;
    if (!QDir(folder).mkpath(QStringLiteral("Resources")))
        return false;
    GameDataFile file(project, tables, PictureExportSettings{});
    return !file.WriteRaw(FolderItem(folder + QStringLiteral("/Resources/GAME.DAT")), name).found();
}
