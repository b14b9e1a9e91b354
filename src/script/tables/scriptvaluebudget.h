#pragma once

#include <QByteArray>
#include <QtGlobal>

// The bytes that a game's script values may take together. The statements
// that grow a value charge it (array slots by their capacity, texts by their
// length and allocation) and those that shrink it give the bytes back.
class ScriptValueBudget
{
public:
    static constexpr qint64 DefaultLimit = 256LL << 20;
    // What a stored text takes besides its bytes: its allocation's header.
    static constexpr qint64 TextOverhead = 32;

    explicit ScriptValueBudget(qint64 limit = DefaultLimit) : m_limit(limit) {}

    // False, charging nothing, when `bytes` more would pass the limit.
    bool charge(qint64 bytes)
    {
        if (bytes > m_limit - m_used)
            return false;
        m_used += bytes;
        return true;
    }
    void clear() { m_used = 0; }

    qint64 used() const { return m_used; }
    qint64 limit() const { return m_limit; }
    qint64 room() const { return m_limit - m_used; }

    static qint64 textCost(const QByteArray& text) { return text.isEmpty() ? 0 : text.size() + TextOverhead; }

private:
    qint64 m_limit;
    qint64 m_used = 0;
};
