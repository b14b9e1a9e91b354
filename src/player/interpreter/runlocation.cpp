#include "player/interpreter/runlocation.h"

namespace {

const QString NoText;
const std::optional<ScriptLocation> NoScript;

} // namespace

RunLocation::RunLocation(const ScriptLocation& script)
    : m_data(new Data{1, QString::fromUtf8(script.text()), script})
{
}

RunLocation::RunLocation(const QString& text) : m_data(text.isEmpty() ? nullptr : new Data{1, text, {}})
{
}

const QString& RunLocation::text() const
{
    return m_data ? m_data->text : NoText;
}

const std::optional<ScriptLocation>& RunLocation::script() const
{
    return m_data ? m_data->script : NoScript;
}

bool RunLocation::differentBlockSameAs(const RunLocation& other) const
{
    if (script() && other.script())
        return *script() == *other.script();
    return text().compare(other.text(), Qt::CaseInsensitive) == 0;
}
