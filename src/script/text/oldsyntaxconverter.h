#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Brings scripts written with the language's retired words to the current
// words, line by line.
class OldSyntaxConverter
{
public:
    // The converted script; sets converted to true when a line changed and
    // never sets it to false. A script without old words comes back as it was.
    static QByteArray FixOldCommands(QByteArrayView script, bool& converted);
};
