#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>

class ScriptInterpreter;

// The arguments of a built-in function call with arguments: a parameter-list
// operand stands for its elements in written order, any other operand for
// itself. Nothing is evaluated until it is asked for, and every ask evaluates
// afresh.
class FunctionArguments
{
public:
    FunctionArguments(ScriptInterpreter& interpreter, uint32_t argumentOperand);

    size_t count() const { return m_list.size(); }
    // Argument i as the compiler stored it: an operand index, or the raw
    // index of an array named as an argument. OutOfBoundsException past the
    // last argument.
    uint32_t operand(size_t i) const;
    // The number or text value of argument i.
    double number(size_t i);
    QByteArray text(size_t i);

private:
    ScriptInterpreter& m_interpreter;
    uint32_t m_single;
    std::span<const uint32_t> m_list;
};
