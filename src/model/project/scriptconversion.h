#pragma once

#include <QByteArray>
#include <functional>

// The old-syntax conversion that every script read from a project file
// passes through. A seam: the model sits below the script library, which
// registers its converter at start-up; until then scripts pass unchanged.
class ScriptConversion
{
public:
    // Returns the script in current syntax; sets converted when it changed
    // anything and never clears it.
    using Converter = std::function<QByteArray(const QByteArray& script, bool& converted)>;

    // An empty converter restores the unchanged pass.
    static void setConverter(Converter converter);
    static QByteArray FixOldCommands(const QByteArray& script, bool& converted);
};
