/*
 * Indexes the methods by name when constructed, keeping the first number for each of the two
 * result kinds, so that find needn't walk the list. The list itself is held by reference and must
 * outlive the object. Since method() reads that list directly while find uses the index, changing
 * the list in between makes the two disagree.
 */
#include "script/compiler/usermethods.h"

#include "script/tables/compiledtables.h"
#include "script/text/scripttext.h"

UserMethods::UserMethods(const List& methods)
    : m_methods(methods)
{
    for (int number = 1; number <= methods.count(); ++number) {
        const QVMethod* entry = methods[number].get();
        // An empty entry is skipped but still uses up its number.
        if (!entry)
            continue;
        FirstOfKind& first = m_byName[entry->Name];
        m_filter.add(entry->Name);
        // Numbers rise and 0 means not yet set, so of methods 2 and 5 with the same name and kind,
        // 2 is kept.
        if (entry->ReturnType == QVMethod::ReturnNumber && first.number == 0)
            first.number = uint32_t(number);
        else if (entry->ReturnType == QVMethod::ReturnString && first.string == 0)
            first.string = uint32_t(number);
    }
}

uint32_t UserMethods::find(QByteArrayView name, uint8_t returnType) const
{
    // A miss in the filter settles the answer; a hit still has to be confirmed in the map.
    if (!m_filter.mayHold(name))
        return 0;
    const auto found = m_byName.find(name);
    if (found == m_byName.end())
        return 0;
    switch (returnType) {
    case QVMethod::ReturnNumber: return found->second.number;
    case QVMethod::ReturnString: return found->second.string;
    default: return 0;
    }
}

const QVMethod* UserMethods::method(uint32_t number) const
{
    if (number < 1 || number > uint32_t(m_methods.count()))
        return nullptr;
    return m_methods[int(number)].get();
}

int32_t UserMethods::GetNthParamTypeUserFn(const CompiledTables& tables, uint32_t method,
                                           uint32_t position, uint32_t count) const
{
    const QVMethod* entry = this->method(method);
    if (!entry)
        return -1;
    // With the count equal to the array's size and position (from 0) below it, the index that
    // follows is in range.
    if (count != entry->ParamsArr.size() || position >= count)
        return 0;
    const uint32_t operand = entry->ParamsArr[position];
    // An operand beyond the type table counts as not being a number variable and gives 2.
    const bool numberVariable = operand < tables.ParamType().size()
                                && tables.ParamType()[operand] == CompiledTables::NumberVariable;
    return numberVariable ? 1 : 2;
}

// Searches the list directly, so it needs no index and can also return kinds that find doesn't
// know.
int32_t UserMethods::GetMethodType(const List& methods, QByteArrayView name)
{
    const QByteArrayView wanted = ScriptText::trimmed(name);
    for (const QVMethodPtr& entry : methods) {
        if (entry && ScriptText::equalsIgnoringCase(ScriptText::trimmed(entry->Name), wanted))
            return entry->ReturnType;
    }
    return -1;
}
