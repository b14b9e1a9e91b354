#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <array>

// The lists an RTF defines in its list table, reached through its list
// override table (\lsN), and the numbering of their items: what a list item
// shows as its number ("2.", "2.1.", "b)") when its own \listtext holds none.
// Items count in their list, whichever of its overrides they name; an
// override that gives a level its own start starts that level again at its
// first item. Filled word by word as the parser meets the tables, which
// keep at most MaxLists lists and MaxOverrides overrides: no word processor
// writes nearly as many, and those past them are left out.
class RtfListTable
{
public:
    static constexpr int Levels = 9;
    static constexpr qsizetype MaxLists = 4'096;
    static constexpr qsizetype MaxOverrides = 16'384;

    // \list: the words up to the next \list describe this one. The start
    // words say whether the table kept what they start.
    bool startList();
    void setListId(int id);
    // \listlevel: the words up to the next \listlevel describe this level
    // of the current list; levels past the ninth are ignored.
    bool startLevel();
    void setLevelFormat(int format);  // \levelnfc, \levelnfcn
    void setLevelStart(int start);    // \levelstartat
    // \leveltext as written: its length (at most 255), then its characters,
    // where a character at one of the first nine places \levelnumbers names
    // stands for the number of the level it holds.
    void setLevelText(const QString& text);
    void setLevelNumbers(const QString& places);

    // \listoverride: the list it names and the \ls number items use.
    bool startOverride();
    void setOverrideList(int id);
    void setOverrideNumber(int number);
    // \lfolevel: the words up to the next \lfolevel describe the next level
    // of the current override, from the first.
    bool startOverrideLevel();
    void setOverrideRestart();            // \listoverridestartat: at the list's start
    void setOverrideLevelStart(int start);  // \levelstartat inside \lfolevel

    // The number text of the next item of \ls at that level (from 0); the
    // deeper levels start again after it. Empty when no list of the tables
    // has that override and level.
    QString nextItem(int override, int level);

private:
    struct Level
    {
        int format = 0;
        int start = 1;
        QString text;
        QList<int> places;
    };
    struct List
    {
        QList<Level> levels;
    };
    struct Counters
    {
        std::array<int, Levels> value{};
        std::array<bool, Levels> counted{};
    };
    struct Override
    {
        int list = -1;  // list id
        int levels = 0;  // \lfolevel groups met
        std::array<bool, Levels> restart{};
        std::array<int, Levels> start{};  // -1: the list level's start
        std::array<bool, Levels> restarted{};
    };

    Level* currentLevel();
    Override* currentOverrideLevel();
    QString number(const Level& level, int value) const;

    QList<List> m_lists;
    bool m_listIgnored = true;  // no list words before a \list the table keeps
    bool m_levelIgnored = true;  // no level words before a \listlevel of a list
    QHash<int, qsizetype> m_listIndexes;  // list id -> m_lists
    QList<Override> m_overrides;
    bool m_overrideIgnored = true;  // no override words before a \listoverride the table keeps
    QHash<int, qsizetype> m_overrideIndexes;  // \ls number -> m_overrides
    QHash<qsizetype, Counters> m_counters;  // per m_lists index
};
