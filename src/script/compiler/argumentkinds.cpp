/*
 * Sorts an argument text by looking for a declared array first and then at its characters.
 */
#include "script/compiler/argumentkinds.h"

#include "script/tables/compiledtables.h"
#include "script/text/scripttext.h"

uint8_t ArgumentKinds::DetermineTypeOfParam(const CompiledTables& tables, QByteArrayView text)
{
    const QByteArrayView trimmed = ScriptText::trimmed(text);
    if (tables.FindStringArray(trimmed) >= 0)
        return StringArrayName;
    if (tables.FindNumberArray(trimmed) >= 0)
        return NumberArrayName;
    // Only the head counts: LEN(a$) is a Number, MID$(a$, 2) a String.
    const qsizetype parenthesis = ScriptText::indexOf(trimmed, '(');
    const QByteArrayView head = parenthesis < 0 ? trimmed : trimmed.first(parenthesis);
    if (ScriptText::contains(head, '$') || ScriptText::contains(head, '"'))
        return String;
    return Number;
}
