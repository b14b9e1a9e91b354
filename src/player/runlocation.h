#pragma once

#include "script/scriptlocation.h"

#include <QString>
#include <optional>

// Where a running script stands: the script itself, as the editor finds it
// again after an error, and the text under which errors name it. A location
// made from a text alone names no script.
class RunLocation
{
public:
    RunLocation() = default;
    RunLocation(const ScriptLocation& script);
    RunLocation(const QString& text);

    const QString& text() const { return m_text; }
    const std::optional<ScriptLocation>& script() const { return m_script; }
    bool isEmpty() const { return m_text.isEmpty() && !m_script; }
    void clear();

    // The same script: the same structured script when both have one,
    // otherwise the same text without regard to case.
    bool sameAs(const RunLocation& other) const;
    // The same text.
    bool operator==(const RunLocation& other) const { return m_text == other.m_text; }

private:
    QString m_text;
    std::optional<ScriptLocation> m_script;
};
