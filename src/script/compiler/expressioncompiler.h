#pragma once

#include "script/compiler/compileresult.h"
#include "script/compiler/usermethods.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>
#include <cstdint>
#include <vector>

class CompiledTables;

// Compiles number expressions, string expressions, calls with arguments and
// argument lists into operands of the compiled tables. Every step gives the
// index of what it made, or the problem. Entries interned before a problem
// stay in the tables.
class ExpressionCompiler
{
public:
    // The signature table that the arguments are checked against.
    enum SignatureTable : int32_t {
        CommandTable = 0,
        NumberFunctionTable = 1,
        StringFunctionTable = 2,
        NumberMethodTable = 3,
        StringMethodTable = 4,
    };

    // A compiled operand: its index in the operand table.
    using Operand = CompileResult<uint32_t>;

    // Expressions nested deeper than this (parentheses, calls inside calls)
    // are refused with TooDeeplyNestedMessage.
    static constexpr int MaxNesting = 100;
    static const char* const TooDeeplyNestedMessage;

    // The methods are read as they are now; make a compiler for each compile.
    ExpressionCompiler(CompiledTables& tables, const UserMethods::List& methods);

    // A number expression: one operand (kinds 0 to 7).
    Operand MathOperand(QByteArrayView text) { return math(text); }
    // A string expression: one operand (kinds 9 to 16, or a call).
    Operand StringOperand(QByteArrayView text) { return string(text); }
    // A call with arguments (the text between its parentheses): one operand
    // of kind 3, 5, 13 or 14.
    Operand CallOperand(QByteArrayView name, QByteArrayView argumentText) { return call(name, argumentText); }
    // Checks and compiles the arguments (separated by byte 31; an empty text
    // is one empty argument) against the signature of calledNumber in the
    // table: one operand (a kind 8 list for several arguments).
    Operand ArgumentOperand(int32_t calledNumber, QByteArrayView argumentText, int32_t signatureTable,
                            QByteArrayView messageName)
    {
        return argumentOperand(uint32_t(calledNumber), argumentText, signatureTable, messageName);
    }
    // The arguments as ArgumentOperand checks them, in their text form: the
    // compiled arguments joined by byte 31, and from the first unchecked
    // position on the source texts unchanged.
    CompileResult<QByteArray> ArgumentText(int32_t calledNumber, QByteArrayView argumentText, int32_t signatureTable,
                                           QByteArrayView messageName);

    // ArgumentText as the numbers that its fields start with: the compiled
    // arguments, then for each unchecked argument the decimal number its
    // text starts with (0 for none); fills fields when it succeeds.
    CompileResult<void> ParamFields(int32_t calledNumber, QByteArrayView argumentText, int32_t signatureTable,
                                    QByteArrayView messageName, std::vector<uint32_t>& fields);

    // "1st", "2nd", "3rd", then "th" for every other number ("21th").
    static QByteArray NumberToOrdinalString(int32_t n);

private:
    // Most argument lists are short; longer ones move to the heap.
    static constexpr qsizetype ShortList = 8;
    struct Arguments {
        QByteArray problem; // empty when they compiled
        QVarLengthArray<QByteArrayView, ShortList> texts;
        QVarLengthArray<uint32_t, ShortList> compiled; // one per position checked
    };
    class Nesting;

    Operand operand(uint8_t kind, uint32_t value, uint32_t pointer);
    Operand number(double value);

    Operand math(QByteArrayView text);
    Operand plainName(QByteArrayView name);
    Operand mathTerm(QByteArrayView term);
    Operand string(QByteArrayView text);
    Operand singleName(QByteArrayView name);
    Operand stringPart(QByteArrayView part);
    Operand literal(QByteArrayView quoted);
    Operand call(QByteArrayView name, QByteArrayView argumentText);
    Operand argumentOperand(uint32_t calledNumber, QByteArrayView units, int32_t table, QByteArrayView name);
    Arguments compileArguments(uint32_t calledNumber, QByteArrayView units, int32_t table, QByteArrayView name);
    int32_t signatureCode(int32_t table, uint32_t calledNumber, uint32_t position, uint32_t count) const;
    // The problem of a subscript text that holds more than one argument
    // unit; an empty message when it holds one.
    static QByteArray subscriptProblem(QByteArrayView subscript);

    CompiledTables& m_tables;
    UserMethods m_methods;
    int m_nesting = 0;
};
