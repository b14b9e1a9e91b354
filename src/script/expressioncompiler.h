#pragma once

#include "script/usermethods.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>
#include <cstdint>
#include <vector>

class CompiledTables;

// Compiles number expressions, string expressions, calls with arguments and
// argument lists into operands of the compiled tables. Every step returns a
// compile result: the decimal index of what it made, or "ERROR" followed by
// the message. Entries interned before an error stay in the tables.
class ExpressionCompiler
{
public:
    // The signature table that ManageParams checks the arguments against.
    enum SignatureTable : int32_t {
        CommandTable = 0,
        NumberFunctionTable = 1,
        StringFunctionTable = 2,
        NumberMethodTable = 3,
        StringMethodTable = 4,
    };

    // A compile step's result as a number: the operand index, or the error
    // text ("ERROR" and the message).
    struct Result {
        uint32_t operand = 0;
        QByteArray error;
        bool failed() const { return !error.isEmpty(); }
    };

    // Expressions nested deeper than this (parentheses, calls inside calls)
    // are refused with TooDeeplyNestedMessage.
    static constexpr int MaxNesting = 100;
    static const char* const TooDeeplyNestedMessage;

    // The methods are read as they are now; make a compiler for each compile.
    ExpressionCompiler(CompiledTables& tables, const UserMethods::List& methods);

    // A number expression: one operand (kinds 0 to 7).
    QByteArray PrecompileMath(QByteArrayView text);
    // A string expression: one operand (kinds 9 to 16, or a call).
    QByteArray PrecompileString(QByteArrayView text);
    // PrecompileMath and PrecompileString without the decimal text.
    Result MathOperand(QByteArrayView text) { return math(text); }
    Result StringOperand(QByteArrayView text) { return string(text); }
    // A call with arguments (the text between its parentheses): one operand
    // of kind 3, 5, 13 or 14.
    QByteArray ManageFnParams(QByteArrayView name, QByteArrayView argumentText);
    // Checks and compiles the arguments (separated by byte 31; an empty text
    // is one empty argument) against the signature of calledNumber in the
    // table. asOperand gives one operand (a kind 8 list for several
    // arguments); otherwise the compiled arguments joined by byte 31, and
    // from the first unchecked position on the source texts unchanged.
    QByteArray ManageParams(int32_t calledNumber, QByteArrayView argumentText, int32_t signatureTable,
                            bool asOperand, QByteArrayView messageName);

    // ManageParams without asOperand, as the numbers that its fields start
    // with: the compiled arguments, then for each unchecked argument the
    // decimal number its text starts with (0 for none). Returns the error
    // text, or an empty text with the numbers in fields.
    QByteArray ParamFields(int32_t calledNumber, QByteArrayView argumentText, int32_t signatureTable,
                           QByteArrayView messageName, std::vector<uint32_t>& fields);

    // "1st", "2nd", "3rd", then "th" for every other number ("21th").
    static QByteArray NumberToOrdinalString(int32_t n);
    static bool isError(QByteArrayView result) { return result.startsWith("ERROR"); }

private:
    // Most argument lists are short; longer ones move to the heap.
    static constexpr qsizetype ShortList = 8;
    struct Arguments {
        QByteArray error;
        QVarLengthArray<QByteArrayView, ShortList> texts;
        QVarLengthArray<uint32_t, ShortList> compiled; // one per position checked
    };
    class Nesting;

    static QByteArray toText(const Result& result);
    Result operand(uint8_t kind, uint32_t value, uint32_t pointer);
    Result number(double value);

    Result math(QByteArrayView text);
    Result plainName(QByteArrayView name);
    Result mathTerm(QByteArrayView term);
    Result string(QByteArrayView text);
    Result singleName(QByteArrayView name);
    Result stringPart(QByteArrayView part);
    Result literal(QByteArrayView quoted);
    Result call(QByteArrayView name, QByteArrayView argumentText);
    Result argumentOperand(uint32_t calledNumber, QByteArrayView units, int32_t table, QByteArrayView name);
    Arguments compileArguments(uint32_t calledNumber, QByteArrayView units, int32_t table, QByteArrayView name);
    int32_t signatureCode(int32_t table, uint32_t calledNumber, uint32_t position, uint32_t count) const;
    // Fails when the subscript text holds more than one argument unit.
    static QByteArray subscriptError(QByteArrayView subscript);

    CompiledTables& m_tables;
    UserMethods m_methods;
    int m_nesting = 0;
};
