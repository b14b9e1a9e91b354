/*
 * Turns script-given names into files and closes the scripts' open streams.
 */
#include "player/scriptfiles.h"

#include <QDir>
#include <QStringList>

FolderItem ScriptFiles::Resolve(const FolderItem& root, const QString& name) const
{
    if (name.isEmpty())
        return {};
    // The lookup uses the cleaned path, so ChosenPaths must hold cleaned paths too.
    if (QDir::isAbsolutePath(name))
        return ChosenPaths.contains(QDir::cleanPath(name)) ? FolderItem(QDir::cleanPath(name)) : FolderItem();
    // Whole path parts are compared: "a/../b" is refused, "a..b" is not.
    if (root.isNull() || QDir::fromNativeSeparators(name).split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {};
    return root.Child(name);
}

void ScriptFiles::CloseAll()
{
    for (auto* table : {&FILEOUT, &FILEIN}) {
        for (Stream& stream : *table) {
            if (stream)
                stream->close();
            stream.reset();
        }
    }
}
