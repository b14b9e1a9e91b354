/*
 * Walks through a script text line by line and enters the arrays of its DIM lines in the tables,
 * so that later lookups by name find them.
 */
#include "script/compiler/arraydeclarations.h"

#include "script/tables/compiledtables.h"
#include "script/text/scripttext.h"

namespace {

void declare(CompiledTables& tables, QByteArrayView line)
{
    // The caller has matched "DIM ", so four characters are there to skip. DIM names$(10) leaves
    // names$, a string array.
    QByteArrayView name = line.sliced(4);
    const qsizetype parenthesis = name.indexOf('(');
    if (parenthesis >= 0)
        name = name.first(parenthesis);
    name = ScriptText::trimmed(name);
    if (name.isEmpty())
        return;
    if (name.endsWith('$'))
        tables.GetStringArray(name);
    else
        tables.GetNumberArray(name);
}

} // namespace

void ArrayDeclarations::ParseDIMs(CompiledTables& tables, QByteArrayView text)
{
    int commentBlocks = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        // Either character ends a line, so CR LF yields an extra empty line, which matches
        // nothing.
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QByteArrayView line = ScriptText::trimmed(text.sliced(start, end - start));
        if (commentBlocks == 0 && ScriptText::startsWithIgnoringCase(line, "DIM "))
            declare(tables, line);
        // Counted rather than flagged, so an inner END COMMENTS does not end the outer block.
        if (ScriptText::startsWithIgnoringCase(line, "BEGIN COMMENTS"))
            ++commentBlocks;
        else if (ScriptText::startsWithIgnoringCase(line, "END COMMENTS"))
            --commentBlocks;
        start = end + 1;
    }
}
