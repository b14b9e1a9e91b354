/*
 * Builds a hash index over the words and answers lookups from it, keeping views of the caller's
 * text, which must outlive the table.
 */
#include "script/words/wordtable.h"

#include "script/text/foldednamekey.h"
#include "script/text/scripttext.h"

WordTable::WordTable(const std::vector<Entry>& entries)
{
    m_words.reserve(entries.size());
    for (const Entry& entry : entries) {
        const QByteArrayView text(entry.word);
        // The size before push_back is the index the word is about to get, so the insert has to
        // come first.
        m_index.insert(FoldedNameKey::Hash()(text), uint32_t(m_words.size()));
        m_words.push_back({text, entry.number});
        m_filter.add(text);
    }
}

QList<QByteArray> WordTable::words() const
{
    QList<QByteArray> list;
    for (const Word& word : m_words)
        list.append(word.text.toByteArray());
    return list;
}

int32_t WordTable::numberOf(QByteArrayView word) const
{
    if (!m_filter.mayHold(word))
        return -1;
    const int64_t found = m_index.find(FoldedNameKey::Hash()(word), [&](uint32_t i) {
        return ScriptText::equalsIgnoringCase(m_words[i].text, word);
    });
    return found < 0 ? -1 : m_words[size_t(found)].number;
}
