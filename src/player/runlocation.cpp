/*
 * Builds, clears and compares script locations, whose structured script is optional.
 */
#include "player/runlocation.h"

RunLocation::RunLocation(const ScriptLocation& script) : m_text(QString::fromUtf8(script.text())), m_script(script)
{
}

RunLocation::RunLocation(const QString& text) : m_text(text)
{
}

void RunLocation::clear()
{
    m_text.clear();
    m_script.reset();
}

bool RunLocation::sameAs(const RunLocation& other) const
{
    // If either side lacks a script, the texts decide, so "Main" and "MAIN" count as the same.
    if (m_script && other.m_script)
        return *m_script == *other.m_script;
    return m_text.compare(other.m_text, Qt::CaseInsensitive) == 0;
}
