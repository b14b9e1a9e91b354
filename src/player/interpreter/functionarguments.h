#pragma once

#include "player/interpreter/scriptinterpreter.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>

// The arguments of a built-in function call with arguments: a parameter-list
// operand stands for its elements in written order, any other operand for
// itself. Nothing is evaluated until it is asked for, and every ask evaluates
// afresh.
class FunctionArguments
{
public:
    FunctionArguments(ScriptInterpreter& interpreter, uint32_t argumentOperand)
        : m_interpreter(interpreter)
        , m_single(argumentOperand)
        , m_list(interpreter.ParameterList(argumentOperand))
    {
        if (m_list.empty())
            m_list = {&m_single, 1};
    }
    FunctionArguments(const FunctionArguments&) = delete;
    FunctionArguments& operator=(const FunctionArguments&) = delete;

    size_t count() const { return m_list.size(); }
    // Argument i as the compiler stored it: an operand index, or the raw
    // index of an array named as an argument. OutOfBoundsException past the
    // last argument.
    uint32_t operand(size_t i) const
    {
        if (i >= m_list.size()) [[unlikely]]
            outOfRange(i);
        return m_list[i];
    }
    // The number or text value of argument i.
    double number(size_t i) { return m_interpreter.NewMath(operand(i)); }
    QByteArray text(size_t i) { return m_interpreter.NewProcessString(operand(i)); }

private:
    [[noreturn]] void outOfRange(size_t i) const;

    ScriptInterpreter& m_interpreter;
    uint32_t m_single;
    std::span<const uint32_t> m_list;
};
