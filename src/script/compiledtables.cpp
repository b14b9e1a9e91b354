/*
 * Stores the parts of compiled scripts so that an equal part handed in again gets the index of the
 * first one. Each kind has a vector, where the position is the index, and a hash index that leads
 * to earlier entries. Entries are only appended here, so an index stays good until Clear, which
 * empties the tables and puts one default script back at index 0. Variables and arrays keep a list
 * of names and a list of values in the same order.
 */
#include "script/compiledtables.h"

#include "script/scripttext.h"

#include <QHashFunctions>
#include <bit>

namespace {

// The running hash is shifted into each step, so the order of the values matters and not just
// which values there are.
size_t mix(size_t hash, uint64_t value)
{
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
    return hash;
}

template <typename T>
size_t hashValues(const std::vector<T>& values, size_t hash = 0)
{
    // The size goes in first, so that when two lists are chained, moving a value from the end of
    // one to the start of the other changes what is mixed.
    hash = mix(hash, values.size());
    for (T value : values)
        hash = mix(hash, value);
    return hash;
}

// Looks for an equal object among the candidates of its hash; the lowest
// equal index wins.
template <typename Table, typename Same>
int64_t findObject(const std::unordered_multimap<size_t, uint32_t>& index, size_t hash,
                   const Table& table, Same same)
{
    int64_t found = -1;
    const auto [first, last] = index.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        // Different objects can share a hash, so same has the last word. The candidates come in no
        // promised order, hence the walk through all of them; comparing indexes first spares
        // needless object comparisons.
        if ((found < 0 || it->second < found) && same(table[it->second]))
            found = it->second;
    }
    return found;
}

} // namespace

size_t CompiledTables::OperandHash::operator()(const OperandKey& key) const noexcept
{
    return mix(mix(key.kind, key.value), key.pointer);
}

size_t CompiledTables::BytesHash::operator()(const QByteArray& bytes) const noexcept
{
    return qHash(bytes);
}

CompiledTables::CompiledTables()
{
    Clear();
}

void CompiledTables::Clear()
{
    m_paramType.clear();
    m_paramValue.clear();
    m_paramPtr.clear();
    m_operandIndex.clear();
    m_gameScripts.assign(1, QVScript());
    m_scriptIndex.clear();
    // The hash has to be built in the same order as in GetScriptIndex, commands first and then
    // params, or the script at index 0 could not be found there.
    m_scriptIndex.emplace(hashValues(m_gameScripts[0].params, hashValues(m_gameScripts[0].commands)), 0);
    m_parameterLists.clear();
    m_listIndex.clear();
    m_mathExpressions.clear();
    m_expressionIndex.clear();
    m_numberLiterals.clear();
    m_numberLiteralIndex.clear();
    m_stringLiterals.clear();
    m_stringLiteralIndex.clear();
    m_numberVariables.clear();
    m_numVarNames.clear();
    m_numVarIndex.clear();
    m_numberArrays.clear();
    m_numArrNames.clear();
    m_numArrIndex.clear();
    m_stringVariables.clear();
    m_strVarNames.clear();
    m_strVarIndex.clear();
    m_stringArrays.clear();
    m_strArrNames.clear();
    m_strArrIndex.clear();
}

uint32_t CompiledTables::GetParamType(uint8_t kind, uint32_t value, uint32_t pointer)
{
    // The current size is the index a new entry will get; for a known key try_emplace changes
    // nothing and the older index is returned.
    const auto [it, added] = m_operandIndex.try_emplace(OperandKey{kind, value, pointer}, uint32_t(m_paramType.size()));
    if (added) {
        // One operand is spread over three vectors, which have to grow together for the index to
        // fit them all.
        m_paramType.push_back(kind);
        m_paramValue.push_back(value);
        m_paramPtr.push_back(pointer);
    }
    return it->second;
}

uint32_t CompiledTables::GetNumberLiteral(double value)
{
    // Negative zero also equals 0 but has different bits. Storing 0.0 for both gives them a single
    // entry.
    if (value == 0)
        value = 0.0;
    // The key is the bit pattern, so a NaN finds its earlier entry, which a comparison of doubles
    // would never allow.
    const auto [it, added] = m_numberLiteralIndex.try_emplace(std::bit_cast<uint64_t>(value), uint32_t(m_numberLiterals.size()));
    if (added)
        m_numberLiterals.push_back(value);
    return it->second;
}

uint32_t CompiledTables::GetStringLiteral(const QByteArray& text)
{
    const auto [it, added] = m_stringLiteralIndex.try_emplace(text, uint32_t(m_stringLiterals.size()));
    if (added)
        m_stringLiterals.push_back(text);
    return it->second;
}

// Returns the index of a name, adding it when it is new. It trims as findName does, so both look
// for the same key, and the bytes are copied into the list only for a new name.
uint32_t CompiledTables::internName(QByteArrayView name, NameIndex& index, std::vector<QByteArray>& names)
{
    const QByteArrayView trimmed = ScriptText::trimmed(name);
    const auto found = index.find(trimmed);
    if (found != index.end())
        return found->second;
    const auto number = uint32_t(names.size());
    names.push_back(trimmed.toByteArray());
    index.emplace(names.back(), number);
    return number;
}

// Looks a name up without adding it, and returns -1 when it is unknown.
int64_t CompiledTables::findName(QByteArrayView name, const NameIndex& index)
{
    const auto found = index.find(ScriptText::trimmed(name));
    return found == index.end() ? -1 : int64_t(found->second);
}

uint32_t CompiledTables::GetNumberVariable(QByteArrayView name)
{
    const uint32_t index = internName(name, m_numVarIndex, m_numVarNames);
    // An index equal to the number of values means the name was added just now, so its value is
    // added at the same position. The three calls below keep their pairs in step in the same way.
    if (index == m_numberVariables.size())
        m_numberVariables.push_back(0);
    return index;
}

uint32_t CompiledTables::GetNumberArray(QByteArrayView name)
{
    const uint32_t index = internName(name, m_numArrIndex, m_numArrNames);
    if (index == m_numberArrays.size())
        m_numberArrays.emplace_back();
    return index;
}

uint32_t CompiledTables::GetStringVariable(QByteArrayView name)
{
    const uint32_t index = internName(name, m_strVarIndex, m_strVarNames);
    if (index == m_stringVariables.size())
        m_stringVariables.emplace_back();
    return index;
}

uint32_t CompiledTables::GetStringArray(QByteArrayView name)
{
    const uint32_t index = internName(name, m_strArrIndex, m_strArrNames);
    if (index == m_stringArrays.size())
        m_stringArrays.emplace_back();
    return index;
}

// Asking does not declare the array, which lets ArgumentKinds test any text without filling the
// table.
int64_t CompiledTables::FindNumberArray(QByteArrayView name) const
{
    return findName(name, m_numArrIndex);
}

int64_t CompiledTables::FindStringArray(QByteArrayView name) const
{
    return findName(name, m_strArrIndex);
}

uint32_t CompiledTables::GetParamsIndex(QVParameters list)
{
    // Hash and search come first, because the list is moved into the table when no equal one is
    // found.
    const size_t hash = hashValues(list.list);
    const int64_t found = findObject(m_listIndex, hash, m_parameterLists,
                                     [&](const QVParameters& entry) { return entry.Equals(list); });
    if (found >= 0)
        return uint32_t(found);
    const auto index = uint32_t(m_parameterLists.size());
    m_parameterLists.push_back(std::move(list));
    m_listIndex.emplace(hash, index);
    return index;
}

uint32_t CompiledTables::GetMathExpIndex(QVMathExpression expression)
{
    // The hash of the signs is the seed for that of the vars, so both parts count.
    const size_t hash = hashValues(expression.vars, hashValues(expression.signs));
    const int64_t found = findObject(m_expressionIndex, hash, m_mathExpressions,
                                     [&](const QVMathExpression& entry) { return entry.Equals(expression); });
    if (found >= 0)
        return uint32_t(found);
    const auto index = uint32_t(m_mathExpressions.size());
    m_mathExpressions.push_back(std::move(expression));
    m_expressionIndex.emplace(hash, index);
    return index;
}

uint32_t CompiledTables::GetScriptIndex(QVScript script, bool keepLineNumbers)
{
    // Line numbers stay out of the hash, so both kinds of equality find their
    // candidates under it.
    const size_t hash = hashValues(script.params, hashValues(script.commands));
    const int64_t found = findObject(m_scriptIndex, hash, m_gameScripts,
                                     [&](const QVScript& entry) { return entry.Equals(script, keepLineNumbers); });
    // The script passed in is dropped here, so the line numbers of the stored one stand, even
    // where keepLineNumbers let them differ.
    if (found >= 0)
        return uint32_t(found);
    const auto index = uint32_t(m_gameScripts.size());
    m_gameScripts.push_back(std::move(script));
    m_scriptIndex.emplace(hash, index);
    return index;
}
