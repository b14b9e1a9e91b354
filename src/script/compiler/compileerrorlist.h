#pragma once

#include "script/text/scriptlocation.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

// The compile errors collected while the author wants them listed together:
// per error the script, the line (0 when it concerns no line), the message
// and the source line. A compile empties the list when it starts.
class CompileErrorList
{
public:
    struct Entry {
        ScriptLocation location;
        int32_t line = 0;
        QByteArray explanation;
        QByteArray sourceLine;
    };

    void clear() { m_entries.clear(); }
    void add(Entry entry) { m_entries.push_back(std::move(entry)); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const Entry& operator[](size_t i) const { return m_entries[i]; }
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
