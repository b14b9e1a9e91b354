#pragma once

#include <QString>
#include <QStringList>

// The layer rule of the libraries under src/: a library includes itself and
// the libraries below it, never one above. Libraries of one level are peers;
// a peer may include another peer, but no chain of peer includes may lead
// back to where it started. A library's sub-folders belong to it. Inside the
// editor the same rule holds between its parts, the sub-folders of editor/.
namespace IncludeLayers {

// The libraries from the bottom level up.
const QList<QStringList>& levels();

// The editor's parts from the bottom level up: the document at the bottom,
// the card window at the top, which opens the rest.
const QList<QStringList>& editorLevels();

// Every include under the source root (the folder that holds framework/,
// model/, ...) that breaks the rule, one line each: the file, relative to the
// root, and what is wrong with its include. Empty when the layers hold.
QStringList violations(const QString& sourceRoot);

} // namespace IncludeLayers
