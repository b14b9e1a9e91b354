#pragma once

#include <QByteArray>
#include <utility>

// The problem of a failed compile step: the message the author is shown, in
// the script's own bytes (names are quoted as the script writes them), as
// the compile error report takes it.
struct CompileProblem {
    QByteArray message;
};

// What a compile step gives back: its value (an operand index, a text), or
// the problem (never both). Result<T> in the compiler's words: its problems
// are bytes, and it stays small on the compile's hot path.
template <class T>
class CompileResult
{
public:
    CompileResult(T value) : m_value(std::move(value)) {}
    CompileResult(CompileProblem problem) : m_problem(std::move(problem.message)), m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }

    // The value; only when ok().
    const T& value() const& { return m_value; }
    T&& value() && { return std::move(m_value); }
    const T& operator*() const& { return m_value; }

    // The problem; an empty message when ok().
    CompileProblem problem() const& { return {m_problem}; }
    CompileProblem problem() && { return {std::move(m_problem)}; }
    const QByteArray& message() const { return m_problem; }

private:
    T m_value{};
    QByteArray m_problem;
    bool m_ok = true;
};

// The result of a step that gives nothing back (its statement goes to the
// statement list) but may fail.
template <>
class CompileResult<void>
{
public:
    CompileResult() = default;
    CompileResult(CompileProblem problem) : m_problem(std::move(problem.message)), m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    CompileProblem problem() const& { return {m_problem}; }
    CompileProblem problem() && { return {std::move(m_problem)}; }
    const QByteArray& message() const { return m_problem; }

private:
    QByteArray m_problem;
    bool m_ok = true;
};
