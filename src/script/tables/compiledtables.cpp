/*
 * Interns what a compile produces, so that equal operands, lists, expressions, literals, names and
 * scripts share one number. A Get method hashes its input, asks the matching index for an equal
 * entry and appends a new one when there is none. The Append methods add entries without
 * searching, so each takes the next position even if an equal one exists. An index holds just
 * hashes and numbers, so table and index must grow together and use the same hash function.
 */
#include "script/tables/compiledtables.h"

#include "script/text/foldednamekey.h"
#include "script/text/scripttext.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>

namespace {

// The rotation makes order count, so 1, 2 and 2, 1 hash differently in general.
size_t mix(size_t hash, uint64_t value)
{
    return (std::rotl(hash, 5) ^ value) * 0x9E3779B97F4A7C15ull;
}

template <typename T>
size_t hashValues(std::span<const T> values, size_t hash = 0)
{
    // The length goes in first, so that chained sequences keep their border: commands 1, 2 without
    // parameters differ from command 1 with parameter 2.
    hash = mix(hash, values.size());
    for (T value : values)
        hash = mix(hash, value);
    return hash;
}

size_t operandHash(uint8_t kind, uint32_t value, uint32_t pointer)
{
    return mix(mix(kind, value), pointer);
}

size_t scriptHash(std::span<const uint16_t> commands, std::span<const uint32_t> params)
{
    return hashValues(params, hashValues(commands));
}

size_t scriptHash(const QVScript& script)
{
    return scriptHash(script.commands, script.params);
}

// GetScriptIndex builds this hash from its own pieces. Both must combine statements and line
// numbers alike, or scripts indexed through here would not be found there.
size_t scriptLinesHash(const QVScript& script)
{
    return hashValues<uint32_t>(script.linenums, scriptHash(script));
}

} // namespace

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
    for (std::vector<uint32_t>& operands : m_plainOperands)
        operands.clear();
    // Number 0 is an empty script from the start, and it is indexed, so interning an empty script
    // without line numbers gives 0.
    m_gameScripts.assign(1, QVScript());
    m_scriptIndex.clear();
    m_scriptIndex.insert(scriptHash(m_gameScripts[0]), 0);
    m_scriptLinesIndex.clear();
    // Script 0 is not in the index with lines yet; indexScriptLines enters it when first needed.
    m_scriptLinesIndexed = 0;
    m_listItems.clear();
    // One more start than there are lists, each list ending where the next begins: lists 5, 7 and
    // 9 give items 5, 7, 9 and starts 0, 2, 3.
    m_listStarts.assign(1, 0);
    m_listIndex.clear();
    m_mathExpressions.clear();
    m_expressionIndex.clear();
    m_numberLiterals.clear();
    m_numberLiteralIndex.clear();
    m_stringLiterals.clear();
    m_stringLiteralIndex.clear();
    m_numVars.clear();
    m_numArrs.clear();
    m_strVars.clear();
    m_strArrs.clear();
}

// The three parts describe the same names and must be emptied together.
void CompiledTables::Names::clear()
{
    names.clear();
    index.clear();
    filter.clear();
}

// Fills a table per kind that gives the operand number directly by value, for operands with
// pointer 0. With 10 operands, values up to 84 (2 * 10 + 64) are taken; others are still found
// through the hash index.
void CompiledTables::rememberPlainOperand(uint8_t kind, uint32_t value, uint32_t pointer, uint32_t index)
{
    // Values past the operand count are rare, and would make the list long.
    if (pointer != 0 || kind >= m_plainOperands.size() || value > 2 * m_paramType.size() + 64)
        return;
    std::vector<uint32_t>& operands = m_plainOperands[kind];
    if (value >= operands.size())
        operands.resize(value + 1, NoOperand);
    // The first number stays, so a later equal operand from AppendOperand does not replace it.
    if (operands[value] == NoOperand)
        operands[value] = index;
}

// Returns the number of the operand with these three fields, making it if needed. The direct table
// is tried first; a gap there proves nothing, as it leaves out large values, so the hash index has
// the last word.
uint32_t CompiledTables::GetParamType(uint8_t kind, uint32_t value, uint32_t pointer)
{
    if (pointer == 0 && kind < m_plainOperands.size() && value < m_plainOperands[kind].size()
        && m_plainOperands[kind][value] != NoOperand) {
        return m_plainOperands[kind][value];
    }
    const size_t hash = operandHash(kind, value, pointer);
    const int64_t found = m_operandIndex.find(hash, [&](uint32_t i) {
        return m_paramType[i] == kind && m_paramValue[i] == value && m_paramPtr[i] == pointer;
    });
    if (found >= 0) {
        // A value too large for the direct table when the operand was made may fit now that there
        // are more operands.
        rememberPlainOperand(kind, value, pointer, uint32_t(found));
        return uint32_t(found);
    }
    const auto index = uint32_t(m_paramType.size());
    m_paramType.push_back(kind);
    m_paramValue.push_back(value);
    m_paramPtr.push_back(pointer);
    m_operandIndex.insert(hash, index);
    rememberPlainOperand(kind, value, pointer, index);
    return index;
}

uint32_t CompiledTables::GetNumberLiteral(double value)
{
    // Negative zero also equals 0 and is turned into plain zero here; compared by bits the two
    // would become separate entries.
    if (value == 0)
        value = 0.0;
    // Comparing bits lets a NaN find its own entry, which == would never do.
    const auto bits = std::bit_cast<uint64_t>(value);
    const size_t hash = mix(0, bits);
    const int64_t found = m_numberLiteralIndex.find(
        hash, [&](uint32_t i) { return std::bit_cast<uint64_t>(m_numberLiterals[i]) == bits; });
    if (found >= 0)
        return uint32_t(found);
    const auto index = uint32_t(m_numberLiterals.size());
    m_numberLiterals.push_back(value);
    m_numberLiteralIndex.insert(hash, index);
    return index;
}

// Literals match byte for byte, so unlike names "Yes" and "YES" get separate numbers.
uint32_t CompiledTables::GetStringLiteral(QByteArrayView text)
{
    const size_t hash = qHash(text);
    const int64_t found = m_stringLiteralIndex.find(hash, [&](uint32_t i) { return m_stringLiterals[i] == text; });
    if (found >= 0)
        return uint32_t(found);
    const auto index = uint32_t(m_stringLiterals.size());
    m_stringLiterals.push_back(text.toByteArray());
    m_stringLiteralIndex.insert(hash, index);
    return index;
}

// The first spelling is the one stored: after "Score", a search for " SCORE " returns the same
// number and the name stays "Score".
uint32_t CompiledTables::internName(QByteArrayView name, Names& names)
{
    const QByteArrayView trimmed = ScriptText::trimmed(name);
    const int64_t found = findName(trimmed, names);
    if (found >= 0)
        return uint32_t(found);
    const auto number = uint32_t(names.names.size());
    names.names.push_back(trimmed.toByteArray());
    names.index.insert(FoldedNameKey::Hash()(trimmed), number);
    // A name left out of the filter would be reported as unknown by findName and interned a second
    // time.
    names.filter.add(trimmed);
    return number;
}

int64_t CompiledTables::findName(QByteArrayView name, const Names& names)
{
    const QByteArrayView trimmed = ScriptText::trimmed(name);
    // The filter can rule a name out without a search; when it cannot, the index compares the real
    // names.
    if (!names.filter.mayHold(trimmed))
        return -1;
    return names.index.find(FoldedNameKey::Hash()(trimmed),
                            [&](uint32_t i) { return ScriptText::equalsIgnoringCase(names.names[i], trimmed); });
}

// Number variables, number arrays, string variables and string arrays are numbered separately, so
// one name may stand in all four tables.
uint32_t CompiledTables::GetNumberVariable(QByteArrayView name)
{
    return internName(name, m_numVars);
}

uint32_t CompiledTables::GetNumberArray(QByteArrayView name)
{
    return internName(name, m_numArrs);
}

uint32_t CompiledTables::GetStringVariable(QByteArrayView name)
{
    return internName(name, m_strVars);
}

uint32_t CompiledTables::GetStringArray(QByteArrayView name)
{
    return internName(name, m_strArrs);
}

// Looks up without interning, so asking for an unknown array returns -1 and leaves the table
// unchanged.
int64_t CompiledTables::FindNumberArray(QByteArrayView name) const
{
    return findName(name, m_numArrs);
}

int64_t CompiledTables::FindStringArray(QByteArrayView name) const
{
    return findName(name, m_strArrs);
}

uint32_t CompiledTables::GetParamsIndex(std::span<const uint32_t> list)
{
    const size_t hash = hashValues(list);
    const int64_t found =
        m_listIndex.find(hash, [&](uint32_t i) { return std::ranges::equal(ParameterListAt(i), list); });
    if (found >= 0)
        return uint32_t(found);
    // The number is taken before the list is added, while the count still equals the new position.
    const auto index = uint32_t(ParameterListCount());
    m_listItems.insert(m_listItems.end(), list.begin(), list.end());
    m_listStarts.push_back(m_listItems.size());
    m_listIndex.insert(hash, index);
    return index;
}

uint32_t CompiledTables::GetMathExpIndex(std::span<const uint8_t> signs, std::span<const uint32_t> vars)
{
    // Signs and operands are hashed one after the other, in the same order as in
    // AppendMathExpression.
    const size_t hash = hashValues(vars, hashValues(signs));
    const int64_t found = m_expressionIndex.find(hash, [&](uint32_t i) {
        const QVMathExpression& entry = m_mathExpressions[i];
        return std::ranges::equal(entry.signs, signs) && std::ranges::equal(entry.vars, vars);
    });
    if (found >= 0)
        return uint32_t(found);
    const auto index = uint32_t(m_mathExpressions.size());
    QVMathExpression& expression = m_mathExpressions.emplace_back();
    expression.signs.assign(signs.begin(), signs.end());
    expression.vars.assign(vars.begin(), vars.end());
    m_expressionIndex.insert(hash, index);
    return index;
}

// Enters the scripts added since the last call, whether they came from AppendScript or from
// searches without line numbers.
void CompiledTables::indexScriptLines()
{
    for (; m_scriptLinesIndexed < m_gameScripts.size(); ++m_scriptLinesIndexed) {
        m_scriptLinesIndex.insert(scriptLinesHash(m_gameScripts[m_scriptLinesIndexed]),
                                  uint32_t(m_scriptLinesIndexed));
    }
}

uint32_t CompiledTables::GetScriptIndex(std::span<const uint16_t> commands, std::span<const uint32_t> params,
                                        std::span<const uint32_t> linenums, bool keepLineNumbers)
{
    // The index without lines holds only the first of the scripts that
    // differ in their lines alone, so neither index gathers scripts that
    // compare equal under its hash. The index with lines is brought up to
    // date only when a search with lines comes: a compile without them
    // never fills it.
    const size_t hash = scriptHash(commands, params);
    const auto sameStatements = [&](uint32_t i) {
        const QVScript& entry = m_gameScripts[i];
        return std::ranges::equal(entry.commands, commands) && std::ranges::equal(entry.params, params);
    };
    const auto sameLines = [&](uint32_t i) {
        return sameStatements(i) && std::ranges::equal(m_gameScripts[i].linenums, linenums);
    };
    size_t linesHash = 0;
    int64_t found = -1;
    if (keepLineNumbers) {
        indexScriptLines();
        linesHash = hashValues(linenums, hash);
        found = m_scriptLinesIndex.find(linesHash, sameLines);
    } else {
        found = m_scriptIndex.find(hash, sameStatements);
    }
    if (found >= 0)
        return uint32_t(found);
    // Without line numbers the search above has just missed in this same index, so a second one is
    // needed only when they are kept.
    const bool firstOfItsStatements = !keepLineNumbers || m_scriptIndex.find(hash, sameStatements) < 0;
    const auto index = uint32_t(m_gameScripts.size());
    QVScript& script = m_gameScripts.emplace_back();
    script.commands.assign(commands.begin(), commands.end());
    script.params.assign(params.begin(), params.end());
    script.linenums.assign(linenums.begin(), linenums.end());
    if (firstOfItsStatements)
        m_scriptIndex.insert(hash, index);
    if (keepLineNumbers) {
        m_scriptLinesIndex.insert(linesHash, index);
        // Correct because indexScriptLines has entered the earlier scripts above. In the other
        // case the count stays behind and the new script is entered later.
        m_scriptLinesIndexed = m_gameScripts.size();
    }
    return index;
}

void CompiledTables::AppendOperand(uint8_t kind, uint32_t value, uint32_t pointer)
{
    // The operand's number is the table size before the pushes below, so both index entries must
    // be made first.
    rememberPlainOperand(kind, value, pointer, uint32_t(m_paramType.size()));
    m_operandIndex.insert(operandHash(kind, value, pointer), uint32_t(m_paramType.size()));
    m_paramType.push_back(kind);
    m_paramValue.push_back(value);
    m_paramPtr.push_back(pointer);
}

void CompiledTables::AppendParameterList(std::span<const uint32_t> list)
{
    m_listIndex.insert(hashValues(list), uint32_t(ParameterListCount()));
    // The list must not view m_listItems itself, since the insertion may move those items.
    m_listItems.insert(m_listItems.end(), list.begin(), list.end());
    m_listStarts.push_back(m_listItems.size());
}

void CompiledTables::AppendScript(QVScript script)
{
    // Hashed before the move below empties the script. Clear leaves script 0 in place, so the
    // first script appended after it gets number 1.
    m_scriptIndex.insert(scriptHash(script), uint32_t(m_gameScripts.size()));
    m_gameScripts.push_back(std::move(script));
}

void CompiledTables::AppendMathExpression(QVMathExpression expression)
{
    m_expressionIndex.insert(hashValues<uint32_t>(expression.vars, hashValues<uint8_t>(expression.signs)),
                             uint32_t(m_mathExpressions.size()));
    m_mathExpressions.push_back(std::move(expression));
}

void CompiledTables::AppendNumberLiteral(double value)
{
    // The value keeps its bits as given; zero is not unified here as it is in GetNumberLiteral.
    m_numberLiteralIndex.insert(mix(0, std::bit_cast<uint64_t>(value)), uint32_t(m_numberLiterals.size()));
    m_numberLiterals.push_back(value);
}

void CompiledTables::AppendStringLiteral(const QByteArray& text)
{
    // Hashed as a view, as GetStringLiteral does, so that later searches find the entry.
    m_stringLiteralIndex.insert(qHash(QByteArrayView(text)), uint32_t(m_stringLiterals.size()));
    m_stringLiterals.push_back(text);
}

void CompiledTables::SetUnnamedCounts(size_t numberVariables, size_t numberArrays, size_t stringVariables,
                                      size_t stringArrays)
{
    // Unnamed entries are never found by name: the name indexes stay empty.
    m_numVars.clear();
    // Makes empty names that just hold their places. After three of them, the next name interned
    // gets number 3.
    m_numVars.names.resize(numberVariables);
    m_numArrs.clear();
    m_numArrs.names.resize(numberArrays);
    m_strVars.clear();
    m_strVars.names.resize(stringVariables);
    m_strArrs.clear();
    m_strArrs.names.resize(stringArrays);
}
