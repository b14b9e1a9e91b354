#pragma once

#include <QtGlobal>

// What an RTF's text costs to become a QTextDocument in a text area and be
// laid out there, counted as the parser builds it: its characters, style
// runs and paragraphs, and the groups the parser opens. Each unit weighs the
// nanoseconds it took on Qt here (bench_paste measures them); past the budget,
// about two seconds, the text alone is taken.
class RtfCost
{
public:
    static constexpr qint64 Character = 1'000;  // in a paragraph of one 400,000-letter word
    static constexpr qint64 Run = 10'000;
    static constexpr qint64 Paragraph = 15'000;
    static constexpr qint64 Group = 150;
    static constexpr qint64 Budget = 2'000'000'000;

    void addCharacters(qsizetype count) { m_spent += Character * count; }
    void addRun() { m_spent += Run; }
    void addParagraph() { m_spent += Paragraph; }
    void addGroup() { m_spent += Group; }
    bool withinBudget() const { return m_spent <= Budget; }

private:
    qint64 m_spent = 0;
};
