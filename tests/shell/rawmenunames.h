#pragma once

#include <QString>
#include <QStringList>

// Menu-item names written as raw strings: every item name is declared once,
// in framework/windows/menuitemnames.h, and every library names items through it.
namespace RawMenuNames {

// Every string literal under the source root (the folder that holds
// framework/, model/, ...) that spells a declared item name outside the
// header that declares it, one line each: the file, relative to the root,
// and the name. Sorted, without duplicates.
QStringList violations(const QString& sourceRoot);

} // namespace RawMenuNames
