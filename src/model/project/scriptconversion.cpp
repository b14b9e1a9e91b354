/*
 * Keeps one converter for the whole program, which setConverter replaces and FixOldCommands calls;
 * with none set, `converted` is left untouched.
 */
#include "model/project/scriptconversion.h"

namespace {

ScriptConversion::Converter& registered()
{
    static ScriptConversion::Converter converter;
    return converter;
}

} // namespace

void ScriptConversion::setConverter(Converter converter)
{
    registered() = std::move(converter);
}

QByteArray ScriptConversion::FixOldCommands(const QByteArray& script, bool& converted)
{
    const Converter& converter = registered();
    return converter ? converter(script, converted) : script;
}
