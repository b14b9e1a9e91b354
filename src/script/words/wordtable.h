#pragma once

#include "script/words/internindex.h"
#include "script/text/namefilter.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <cstdint>
#include <vector>

// A fixed vocabulary of words with their numbers, looked up as whole words
// without regard to letter case and without trimming.
class WordTable
{
public:
    struct Entry {
        const char* word;
        int32_t number;
    };

    // The words are distinct, case aside.
    explicit WordTable(const std::vector<Entry>& entries);

    // The number of the word, or -1.
    int32_t numberOf(QByteArrayView word) const;
    // The words in the order given.
    QList<QByteArray> words() const;

private:
    struct Word {
        QByteArrayView text;
        int32_t number;
    };

    std::vector<Word> m_words;
    InternIndex m_index; // by the hash of the case-folded word
    NameFilter m_filter;
};
