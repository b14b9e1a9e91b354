/*
 * Stores statements in one vector and their arguments in one shared pool, where a statement owns
 * the range given by first and count. Arguments can be added only to the last statement, so the
 * ranges lie in the pool in statement order without gaps. Callers therefore add a statement first,
 * then its arguments, and must do so before they add the next one.
 */
#include "script/compiler/statementlist.h"

#include "script/text/scripttext.h"

// Also resets the line, so statements of the next script carry none until setLine is called.
void StatementList::clear()
{
    m_statements.clear();
    m_arguments.clear();
    m_line = 0;
}

// The span points into the pool: adding arguments to this list may move the pool and leave the
// span dangling.
std::span<const uint32_t> StatementList::arguments(size_t i) const
{
    const Statement& statement = m_statements[i];
    return std::span<const uint32_t>(m_arguments).subspan(statement.first, statement.count);
}

void StatementList::add(uint32_t command)
{
    add(command, m_line);
}

void StatementList::add(uint32_t command, uint32_t line)
{
    // The range starts at the pool's current end and is empty; the addArgument calls that follow
    // make it grow.
    m_statements.push_back({command, line, uint32_t(m_arguments.size()), 0, false});
}

// Needs at least one statement in the list, since back() of an empty vector is undefined.
void StatementList::addArgument(uint32_t value)
{
    m_arguments.push_back(value);
    ++m_statements.back().count;
}

// The values must not come from this list's own pool, because the insert may move it while reading
// them.
void StatementList::addArguments(std::span<const uint32_t> values)
{
    m_arguments.insert(m_arguments.end(), values.begin(), values.end());
    m_statements.back().count += uint32_t(values.size());
}

// The fields "12", "3a4" and "" give 12, 3 and 0: the letter clears digits, so the 4 after it is
// ignored. The last field has no separator behind it and is added after the loop.
void StatementList::addArgumentText(QByteArrayView fields)
{
    if (fields.isEmpty())
        return;
    uint32_t value = 0;
    bool digits = true;
    for (const char c : fields) {
        if (c == ArgumentSeparator) {
            addArgument(value);
            value = 0;
            digits = true;
        } else if (digits && c >= '0' && c <= '9') {
            value = value * 10 + uint32_t(c - '0');
        } else {
            digits = false;
        }
    }
    addArgument(value);
}

// The copy keeps the line it had in other, not the one set by setLine. The other list must not be
// this one, as add may move the statements that the reference points into.
void StatementList::append(const StatementList& other, size_t i, bool closed)
{
    const Statement& statement = other.m_statements[i];
    add(statement.command, statement.line);
    const std::span<const uint32_t> values = other.arguments(i);
    m_arguments.insert(m_arguments.end(), values.begin(), values.end());
    m_statements.back().count = statement.count;
    m_statements.back().open = statement.open && !closed;
}

void StatementList::truncate(size_t count)
{
    if (count >= m_statements.size())
        return;
    // The first dropped statement's range marks where the pool is cut, so it must be read before
    // the statements are resized.
    m_arguments.resize(m_statements[count].first);
    m_statements.resize(count);
}

QByteArray StatementList::text(size_t i) const
{
    const Statement& statement = m_statements[i];
    QByteArray result = QByteArray::number(statement.command);
    if (statement.count > 0 || statement.open) {
        result += CommandSeparator;
        const std::span<const uint32_t> values = arguments(i);
        for (size_t k = 0; k < values.size(); ++k) {
            if (k > 0)
                result += ArgumentSeparator;
            result += QByteArray::number(values[k]);
        }
        if (statement.open)
            result += ArgumentSeparator;
    }
    if (statement.line > 0)
        result += LineNumberSeparator + QByteArray::number(statement.line);
    return result;
}

QByteArray StatementList::text() const
{
    QByteArray result;
    for (size_t i = 0; i < m_statements.size(); ++i) {
        if (i > 0)
            result += ScriptText::LineEnd;
        result += text(i);
    }
    return result;
}
