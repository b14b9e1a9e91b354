/*
 * Stores the list definitions of an RTF and counts items against them. A start method appends an
 * entry or sets an ignored flag, and the setters write to the entry appended last, so the calls
 * must come in the order of the document. nextItem goes from the \ls number to an override, from
 * its list id to a list, and on to the counters kept for that list. Ids are looked up only then,
 * so the list table and the override table may be filled in either order.
 */
#include "model/rtf/rtflisttable.h"

#include "model/text/listnumerals.h"

#include <limits>
#include <utility>

namespace {

// Number formats of \levelnfc.
enum Format {
    Decimal = 0,
    UpperRoman = 1,
    LowerRoman = 2,
    UpperLetter = 3,
    LowerLetter = 4,
    LeadingZero = 22,
    Bullet = 23,
    NoNumber = 255,
};

// Word allows no start beyond this.
constexpr int MaxStart = 32767;
constexpr int MaxRoman = 3999;
// A level text's length is one byte.
constexpr qsizetype MaxLevelText = 255;

}  // namespace

bool RtfListTable::startList()
{
    // The new list has no level yet, so level words before its first \listlevel must find none;
    // currentLevel would otherwise take the last of an empty list.
    m_levelIgnored = true;
    m_listIgnored = m_lists.size() >= MaxLists;
    if (!m_listIgnored)
        m_lists.append(List());
    return !m_listIgnored;
}

void RtfListTable::setListId(int id)
{
    // An id met again names the newer list from then on, even when the index is full.
    if (!m_listIgnored && (m_listIndexes.size() < MaxLists || m_listIndexes.contains(id)))
        m_listIndexes.insert(id, m_lists.size() - 1);
}

bool RtfListTable::startLevel()
{
    m_levelIgnored = m_listIgnored || m_lists.last().levels.size() >= Levels;
    if (!m_levelIgnored)
        m_lists.last().levels.append(Level());
    return !m_levelIgnored;
}

RtfListTable::Level* RtfListTable::currentLevel()
{
    return m_levelIgnored ? nullptr : &m_lists.last().levels.last();
}

void RtfListTable::setLevelFormat(int format)
{
    if (Level* level = currentLevel())
        level->format = format;
}

void RtfListTable::setLevelStart(int start)
{
    if (Level* level = currentLevel())
        level->start = qBound(0, start, MaxStart);
}

void RtfListTable::setLevelText(const QString& text)
{
    // For a length of 2 followed by the characters 0, "." and ";", the text keeps the first two
    // and the closing semicolon is dropped. An empty word gives an empty text.
    if (Level* level = currentLevel())
        level->text = text.mid(1, text.isEmpty() ? 0 : qMin<qsizetype>(text.front().unicode(), MaxLevelText));
}

void RtfListTable::setLevelNumbers(const QString& places)
{
    Level* level = currentLevel();
    if (!level)
        return;
    level->places.clear();
    for (const QChar place : places) {
        if (place == u';' || level->places.size() == Levels)
            break;
        level->places.append(place.unicode());
    }
}

bool RtfListTable::startOverride()
{
    m_overrideIgnored = m_overrides.size() >= MaxOverrides;
    if (!m_overrideIgnored)
        m_overrides.append(Override());
    return !m_overrideIgnored;
}

void RtfListTable::setOverrideList(int id)
{
    if (!m_overrideIgnored)
        m_overrides.last().list = id;
}

void RtfListTable::setOverrideNumber(int number)
{
    if (!m_overrideIgnored && (m_overrideIndexes.size() < MaxOverrides || m_overrideIndexes.contains(number)))
        m_overrideIndexes.insert(number, m_overrides.size() - 1);
}

bool RtfListTable::startOverrideLevel()
{
    if (m_overrideIgnored || m_overrides.last().levels > Levels)
        return false;
    // The count may reach Levels + 1 and stays there, which is how currentOverrideLevel knows that
    // the words of a tenth level belong to none.
    ++m_overrides.last().levels;
    return true;
}

RtfListTable::Override* RtfListTable::currentOverrideLevel()
{
    if (m_overrideIgnored)
        return nullptr;
    Override& override = m_overrides.last();
    return override.levels >= 1 && override.levels <= Levels ? &override : nullptr;
}

void RtfListTable::setOverrideRestart()
{
    if (Override* override = currentOverrideLevel()) {
        const int level = override->levels - 1;
        // The -1 is set only when no start was given yet, so the two words may come in either
        // order and a start already read is kept.
        if (!override->restart[level])
            override->start[level] = -1;
        override->restart[level] = true;
    }
}

void RtfListTable::setOverrideLevelStart(int start)
{
    if (Override* override = currentOverrideLevel()) {
        const int level = override->levels - 1;
        override->restart[level] = true;
        override->start[level] = qBound(0, start, MaxStart);
    }
}

QString RtfListTable::nextItem(int overrideNumber, int level)
{
    const auto found = m_overrideIndexes.constFind(overrideNumber);
    if (level < 0 || level >= Levels || found == m_overrideIndexes.constEnd())
        return {};
    Override& override = m_overrides[*found];
    const auto index = m_listIndexes.constFind(override.list);
    if (index == m_listIndexes.constEnd())
        return {};
    const QList<Level>& levels = m_lists[*index].levels;
    if (level >= levels.size())
        return {};

    Counters& counters = m_counters[*index];
    int& value = counters.value[level];
    // The exchange marks the restart as used, so a start of 5 gives 5 to the override's first item
    // at this level and 6 and 7 to the next ones.
    if (override.restart[level] && !std::exchange(override.restarted[level], true))
        value = override.start[level] >= 0 ? override.start[level] : levels[level].start;
    else
        value = counters.counted[level] && value < std::numeric_limits<int>::max() ? value + 1 : levels[level].start;
    counters.counted[level] = true;
    // After 1, 1.1 and 1.2, the item 2 clears the level below it, so the next item there is 2.1.
    for (int deeper = level + 1; deeper < Levels; ++deeper)
        counters.counted[deeper] = false;

    // Each place is counted from the length at place 0, and the character
    // there names the level whose number it shows.
    const Level& item = levels[level];
    QString text;
    for (qsizetype i = 0; i < item.text.size(); ++i) {
        const int shown = item.text[i].unicode();
        // With the characters 0, ".", 1, "." and the places 1 and 3, the first deeper item under
        // item 2 reads "2.1.". A character naming a level the list lacks stays as it is.
        if (!item.places.contains(int(i + 1)) || shown >= levels.size()) {
            text += item.text[i];
            continue;
        }
        // A level that has no item yet shows its start, without being counted by this.
        const int count = counters.counted[shown] ? counters.value[shown] : levels[shown].start;
        text += number(levels[shown], count);
    }
    return text;
}

// Writes one level's count in its format. A value the format has no letters for falls back to
// decimal, so roman 0 and 4000 give "0" and "4000"; so does a format without a case here. With a
// leading zero, 7 gives "07" and 12 stays "12".
QString RtfListTable::number(const Level& level, int value) const
{
    switch (level.format) {
    case UpperRoman:
    case LowerRoman:
        if (value < 1 || value > MaxRoman)
            break;
        return level.format == UpperRoman ? ListNumerals::roman(value) : ListNumerals::roman(value).toLower();
    case UpperLetter:
        return value < 1 ? QString::number(value) : ListNumerals::letters(value);
    case LowerLetter:
        return value < 1 ? QString::number(value) : ListNumerals::letters(value).toLower();
    case LeadingZero:
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    case Bullet:
    case NoNumber:
        return {};
    default:
        break;
    }
    return QString::number(value);
}
