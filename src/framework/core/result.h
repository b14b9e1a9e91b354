#pragma once

#include "framework/core/problemreport.h"

#include <QtGlobal>
#include <optional>
#include <utility>

// What a reader, a validator or a compile step gives back: its value, or the
// problem in the words the author is shown (never both).
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(ProblemReport problem) : problem_(std::move(problem)) {}

    static Result failure(const QString& message, const QString& explanation = {})
    {
        return Result(ProblemReport{message, explanation});
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only when ok(), which debug builds assert.
    const T& value() const& { return checked(); }
    T& value() & { return checked(); }
    T&& value() && { return std::move(checked()); }
    const T& operator*() const& { return checked(); }
    T& operator*() & { return checked(); }
    const T* operator->() const { return &checked(); }
    T* operator->() { return &checked(); }
    // The value, or the fallback when it failed.
    T valueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }

    // The problem; empty when ok().
    const ProblemReport& problem() const { return problem_; }

private:
    const T& checked() const
    {
        Q_ASSERT_X(ok(), "Result", "the value of a failed result");
        return *value_;
    }
    T& checked()
    {
        Q_ASSERT_X(ok(), "Result", "the value of a failed result");
        return *value_;
    }

    std::optional<T> value_;
    ProblemReport problem_;
};

// The result of a step that gives nothing back but may fail.
template <>
class Result<void> {
public:
    Result() = default;
    Result(ProblemReport problem) : problem_(std::move(problem)) {}

    static Result failure(const QString& message, const QString& explanation = {})
    {
        return Result(ProblemReport{message, explanation});
    }

    bool ok() const { return !problem_.found(); }
    explicit operator bool() const { return ok(); }
    const ProblemReport& problem() const { return problem_; }

private:
    ProblemReport problem_;
};
