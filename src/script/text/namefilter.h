#pragma once

#include "script/text/scripttext.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstdint>

// A quick test that rules out most names outside a set before its hash
// index is searched: the lengths and the case-folded first bytes of the
// set's names. A name equal to one of the set, case aside, always passes.
class NameFilter
{
public:
    void clear()
    {
        m_lengths = 0;
        m_firsts = 0;
    }
    void add(QByteArrayView name)
    {
        m_lengths |= lengthBit(name);
        m_firsts |= firstBit(name);
    }
    bool mayHold(QByteArrayView name) const
    {
        return (m_lengths & lengthBit(name)) != 0 && (m_firsts & firstBit(name)) != 0;
    }

private:
    static uint64_t lengthBit(QByteArrayView name) { return uint64_t(1) << std::min<qsizetype>(name.size(), 63); }
    static uint64_t firstBit(QByteArrayView name)
    {
        return name.isEmpty() ? 1 : uint64_t(1) << (uchar(ScriptText::toUpper(name[0])) & 63);
    }

    uint64_t m_lengths = 0;
    uint64_t m_firsts = 0;
};
