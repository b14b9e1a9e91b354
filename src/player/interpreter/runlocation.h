#pragma once

#include "script/text/scriptlocation.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>

// Where a running script stands: the script itself, as the editor finds it
// again after an error, and the text under which errors name it. A location
// made from a text alone names no script.
//
// Copies share one block with a plain count: every call of a user method
// copies its location a few times, and locations live on the GUI thread only.
class RunLocation
{
public:
    RunLocation() = default;
    RunLocation(const ScriptLocation& script);
    RunLocation(const QString& text);
    RunLocation(const RunLocation& other) noexcept : m_data(other.m_data)
    {
        if (m_data)
            ++m_data->references;
    }
    RunLocation(RunLocation&& other) noexcept : m_data(std::exchange(other.m_data, nullptr)) {}
    RunLocation& operator=(const RunLocation& other) noexcept
    {
        RunLocation copy(other);
        std::swap(m_data, copy.m_data);
        return *this;
    }
    RunLocation& operator=(RunLocation&& other) noexcept
    {
        std::swap(m_data, other.m_data);
        return *this;
    }
    ~RunLocation() { release(); }

    const QString& text() const;
    const std::optional<ScriptLocation>& script() const;
    bool isEmpty() const { return !m_data; }
    void clear()
    {
        release();
        m_data = nullptr;
    }

    // The same script: the same structured script when both have one,
    // otherwise the same text without regard to case.
    bool sameAs(const RunLocation& other) const { return m_data == other.m_data || differentBlockSameAs(other); }
    // The same text.
    bool operator==(const RunLocation& other) const { return text() == other.text(); }

private:
    struct Data {
        uint32_t references;
        QString text;
        std::optional<ScriptLocation> script;
    };

    void release()
    {
        if (m_data && --m_data->references == 0)
            delete m_data;
    }
    bool differentBlockSameAs(const RunLocation& other) const;

    Data* m_data = nullptr;
};
