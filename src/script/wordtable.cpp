/*
 * Sorts its entries by word once, ignoring case, so that each lookup can be a binary search.
 */
#include "script/wordtable.h"

#include "script/scripttext.h"

#include <algorithm>
#include <utility>

WordTable::WordTable(std::vector<Entry> entries)
    : m_entries(std::move(entries))
{
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return ScriptText::compareIgnoringCase(a.word, b.word) < 0;
    });
}

int32_t WordTable::numberOf(QByteArrayView word) const
{
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), word,
                                        [](const Entry& entry, QByteArrayView key) {
                                            return ScriptText::compareIgnoringCase(entry.word, key) < 0;
                                        });
    // The search stops at the first entry not below the word, which may be another word or the
    // end, so the match is confirmed here.
    if (found == m_entries.end() || !ScriptText::equalsIgnoringCase(found->word, word))
        return -1;
    return found->number;
}
