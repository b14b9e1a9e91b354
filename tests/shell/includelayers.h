#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The layer rule of the libraries under src/: a library includes itself and
// the libraries below it, never one above. Libraries of one level are peers;
// a peer may include another peer, but no chain of peer includes may lead
// back to where it started. A library's sub-folders belong to it. Inside the
// libraries that order their parts, the same rule holds between those parts,
// the sub-folders of the library.
namespace IncludeLayers {

// The libraries from the bottom level up.
const QList<QStringList>& levels();

// The parts, sub-folders, of each library that keeps an order of them, from
// the bottom level up: the model's text below the readers of other
// programs' formats, and those below the project and its files; the
// script's text, words, compiled tables and compilers; the media palette's
// window above its sounds and sprites; the editor's document at the bottom
// and its card window, which opens the rest, at the top.
const QHash<QString, QList<QStringList>>& partLevels();

// Every include under the source root (the folder that holds framework/,
// model/, ...) that breaks the rule, one line each: the file, relative to the
// root, and what is wrong with its include. Empty when the layers hold.
QStringList violations(const QString& sourceRoot);

} // namespace IncludeLayers
