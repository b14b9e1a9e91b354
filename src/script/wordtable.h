#pragma once

#include <QByteArrayView>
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

    explicit WordTable(std::vector<Entry> entries);

    // The number of the word, or -1.
    int32_t numberOf(QByteArrayView word) const;

private:
    std::vector<Entry> m_entries; // sorted by word, case folded
};
