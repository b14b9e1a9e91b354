#pragma once

#include "script/words/internindex.h"
#include "script/text/namefilter.h"
#include "script/tables/qvmathexpression.h"
#include "script/tables/qvparameters.h"
#include "script/tables/qvscript.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

// The compiled form of a project: the tables that the compiler fills, the
// interpreter runs and the game data file holds, with the compiler's name
// lists beside them. Read-only while a game runs. Every entry of an interned table exists once; entries
// are numbered from 0 in order of first use. Hash indexes find entries, so
// an index is always the one a search from index 0 would give.
class CompiledTables
{
public:
    static constexpr int GlobalScriptCount = 21;

    // The operand kinds.
    enum Kind : uint8_t {
        NumberLiteral = 0,
        NumberVariable = 1,
        NumberFunction = 2,
        NumberFunctionCall = 3,
        NumberArrayElement = 4,
        NumberMethodCall = 5,
        MathExpression = 6,
        NumberMethod = 7,
        ParameterList = 8,
        StringLiteral = 9,
        StringVariable = 10,
        Concatenation = 11,
        StringFunction = 12,
        StringFunctionCall = 13,
        StringMethodCall = 14,
        StringMethod = 15,
        StringArrayElement = 16,
    };

    CompiledTables();

    // Empties every table and name list; GameScripts then holds only the
    // empty script, index 0. CompiledGlobalScripts keeps its 21 entries.
    void Clear();

    // Interning: the index of the equal entry, appended when new.
    uint32_t GetParamType(uint8_t kind, uint32_t value, uint32_t pointer);
    // 0 and -0 are one literal.
    uint32_t GetNumberLiteral(double value);
    // Byte for byte.
    uint32_t GetStringLiteral(QByteArrayView text);
    // Names are trimmed, stored as first written and compared without regard
    // to case.
    uint32_t GetNumberVariable(QByteArrayView name);
    uint32_t GetNumberArray(QByteArrayView name);
    uint32_t GetStringVariable(QByteArrayView name);
    uint32_t GetStringArray(QByteArrayView name);
    // Lists and expressions are copied into the table only when new.
    uint32_t GetParamsIndex(const QVParameters& list) { return GetParamsIndex(list.list); }
    uint32_t GetParamsIndex(std::span<const uint32_t> list);
    uint32_t GetMathExpIndex(const QVMathExpression& expression)
    {
        return GetMathExpIndex(expression.signs, expression.vars);
    }
    uint32_t GetMathExpIndex(std::span<const uint8_t> signs, std::span<const uint32_t> vars);
    // Equal by QVScript::Equals with keepLineNumbers; the lowest equal index.
    // The script is copied into the table only when new.
    uint32_t GetScriptIndex(const QVScript& script, bool keepLineNumbers)
    {
        return GetScriptIndex(script.commands, script.params, script.linenums, keepLineNumbers);
    }
    uint32_t GetScriptIndex(std::span<const uint16_t> commands, std::span<const uint32_t> params,
                            std::span<const uint32_t> linenums, bool keepLineNumbers);

    // Tables read from a game data file: entries appended as they come,
    // without interning (a file may hold entries that compare equal), and
    // variables and arrays that have no names.
    void AppendOperand(uint8_t kind, uint32_t value, uint32_t pointer);
    void AppendParameterList(std::span<const uint32_t> list);
    void AppendScript(QVScript script);
    void AppendMathExpression(QVMathExpression expression);
    void AppendNumberLiteral(double value);
    void AppendStringLiteral(const QByteArray& text);
    void SetUnnamedCounts(size_t numberVariables, size_t numberArrays, size_t stringVariables, size_t stringArrays);

    // The index of a declared array of that (trimmed) name, or -1.
    int64_t FindNumberArray(QByteArrayView name) const;
    int64_t FindStringArray(QByteArrayView name) const;

    // The operand table: three parallel columns.
    const std::vector<uint8_t>& ParamType() const { return m_paramType; }
    const std::vector<uint32_t>& ParamValue() const { return m_paramValue; }
    const std::vector<uint32_t>& ParamPtr() const { return m_paramPtr; }

    const std::vector<QVScript>& GameScripts() const { return m_gameScripts; }
    // The argument lists and concatenations, stored end to end.
    size_t ParameterListCount() const { return m_listStarts.size() - 1; }
    std::span<const uint32_t> ParameterListAt(size_t i) const
    {
        return std::span<const uint32_t>(m_listItems).subspan(m_listStarts[i], m_listStarts[i + 1] - m_listStarts[i]);
    }
    const std::vector<QVMathExpression>& MathExpressions() const { return m_mathExpressions; }
    const std::vector<double>& NumberLiterals() const { return m_numberLiterals; }
    const std::vector<QByteArray>& StringLiterals() const { return m_stringLiterals; }

    // How many variables and arrays of each kind the scripts name; their values
    // live in a run's ScriptVariables, so a run never changes these tables.
    size_t NumberVariableCount() const { return m_numVars.names.size(); }
    size_t StringVariableCount() const { return m_strVars.names.size(); }
    size_t NumberArrayCount() const { return m_numArrs.names.size(); }
    size_t StringArrayCount() const { return m_strArrs.names.size(); }

    const std::vector<QByteArray>& NumVarNames() const { return m_numVars.names; }
    const std::vector<QByteArray>& NumArrNames() const { return m_numArrs.names; }
    const std::vector<QByteArray>& StrVarNames() const { return m_strVars.names; }
    const std::vector<QByteArray>& StrArrNames() const { return m_strArrs.names; }

    // The compiled script of each global event, 0 for none.
    std::span<uint32_t, GlobalScriptCount> CompiledGlobalScripts() { return m_compiledGlobalScripts; }
    std::span<const uint32_t, GlobalScriptCount> CompiledGlobalScripts() const { return m_compiledGlobalScripts; }

private:
    // The names of one kind of variable or array, with their hash index.
    struct Names {
        std::vector<QByteArray> names;
        InternIndex index;
        NameFilter filter;
        void clear();
    };
    static uint32_t internName(QByteArrayView name, Names& names);
    static int64_t findName(QByteArrayView name, const Names& names);
    // Notes the lowest index of an operand without a pointer, by its kind and value.
    void rememberPlainOperand(uint8_t kind, uint32_t value, uint32_t pointer, uint32_t index);
    // Brings the script index with lines up to every script of the table.
    void indexScriptLines();

    std::vector<uint8_t> m_paramType;
    std::vector<uint32_t> m_paramValue;
    std::vector<uint32_t> m_paramPtr;
    InternIndex m_operandIndex;
    // Per kind, by value: the operand of that kind and value without a
    // pointer (most operands), found without hashing; NoOperand for none yet.
    static constexpr uint32_t NoOperand = UINT32_MAX;
    std::array<std::vector<uint32_t>, StringArrayElement + 1> m_plainOperands;

    std::vector<QVScript> m_gameScripts;
    InternIndex m_scriptIndex;
    // Filled only as a search with lines needs it: the scripts below
    // m_scriptLinesIndexed are in it.
    InternIndex m_scriptLinesIndex;
    size_t m_scriptLinesIndexed = 0;
    // List i is m_listItems[m_listStarts[i]] up to m_listItems[m_listStarts[i + 1]].
    std::vector<uint32_t> m_listItems;
    std::vector<size_t> m_listStarts;
    InternIndex m_listIndex;
    std::vector<QVMathExpression> m_mathExpressions;
    InternIndex m_expressionIndex;

    std::vector<double> m_numberLiterals;
    InternIndex m_numberLiteralIndex;
    std::vector<QByteArray> m_stringLiterals;
    InternIndex m_stringLiteralIndex;

    Names m_numVars;
    Names m_numArrs;
    Names m_strVars;
    Names m_strArrs;

    uint32_t m_compiledGlobalScripts[GlobalScriptCount] = {};
};
