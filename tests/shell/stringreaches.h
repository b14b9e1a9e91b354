#pragma once

#include <QString>
#include <QStringList>

// Reaches from one library into another by a name in a string: comparing a
// class name (metaObject()->className(), inherits()) with a class of another
// library, finding a child by an object name that another library gives, and
// calling a method by its name (invokeMethod with a string) that another
// library declares. A name that its own library alone gives is its own.
namespace StringReaches {

// Every such reach under the source root (the folder that holds framework/,
// model/, ...), one line each: the file, relative to the root, and the name
// it reaches by with the library that owns it. Sorted, without duplicates.
QStringList violations(const QString& sourceRoot);

} // namespace StringReaches
