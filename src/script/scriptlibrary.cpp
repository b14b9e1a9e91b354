/*
 * Registers the old-syntax converter with the model as a callback for script conversion.
 */
#include "script/scriptlibrary.h"

#include "model/scriptconversion.h"
#include "script/oldsyntaxconverter.h"

void ScriptLibrary::registerWithModel()
{
    ScriptConversion::setConverter([](const QByteArray& script, bool& converted) {
        return OldSyntaxConverter::FixOldCommands(script, converted);
    });
}
