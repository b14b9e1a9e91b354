/*
 * Gives ScriptConversion a converter that passes the script and its converted flag to
 * OldSyntaxConverter.
 */
#include "script/text/scriptlibrary.h"

#include "model/project/scriptconversion.h"
#include "script/text/oldsyntaxconverter.h"

void ScriptLibrary::registerWithModel()
{
    ScriptConversion::setConverter([](const QByteArray& script, bool& converted) {
        return OldSyntaxConverter::FixOldCommands(script, converted);
    });
}
