#pragma once

#include "script/compiler/compileerrorlist.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

class ScriptLocation;

// Where every compile error goes: collected for the list at the end of the
// compile, or kept as the error that stops it. It shows nothing: the caller
// of the compile shows what it holds.
class CompileErrorReport
{
public:
    // collect: the author wants every error listed at the end of the compile
    // instead of the compile stopping at the first.
    CompileErrorReport(CompileErrorList& errors, bool collect);

    bool Collecting() const { return m_collect; }
    // collect: adds the error to the list. Otherwise keeps it as the error
    // that stops the compile (the first one kept stays).
    void CompileError(const ScriptLocation& location, int32_t line, const QByteArray& explanation, bool collect,
                      const QByteArray& sourceLine);
    // The error that stopped the compile, to be shown at its script at once.
    const std::optional<CompileErrorList::Entry>& StopError() const { return m_stop; }

private:
    CompileErrorList& m_errors;
    bool m_collect;
    std::optional<CompileErrorList::Entry> m_stop;
};
