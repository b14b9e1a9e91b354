#include "model/rtf/rtflisttable.h"

#include "model/text/listnumerals.h"

#include <limits>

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

void RtfListTable::startList()
{
    m_lists.append(List());
    m_levelIgnored = true;
}

void RtfListTable::setListId(int id)
{
    if (!m_lists.isEmpty())
        m_listIndexes.insert(id, m_lists.size() - 1);
}

void RtfListTable::startLevel()
{
    m_levelIgnored = m_lists.isEmpty() || m_lists.last().levels.size() >= Levels;
    if (!m_levelIgnored)
        m_lists.last().levels.append(Level());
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

void RtfListTable::startOverride()
{
    m_overrideList = -1;
    m_overrideNumber = -1;
}

void RtfListTable::setOverrideList(int id)
{
    m_overrideList = id;
    if (m_overrideNumber >= 0)
        m_overrides.insert(m_overrideNumber, id);
}

void RtfListTable::setOverrideNumber(int number)
{
    m_overrideNumber = number;
    m_overrides.insert(number, m_overrideList);
}

QString RtfListTable::nextItem(int override, int level)
{
    const auto id = m_overrides.constFind(override);
    if (level < 0 || level >= Levels || id == m_overrides.constEnd())
        return {};
    const auto index = m_listIndexes.constFind(*id);
    if (index == m_listIndexes.constEnd())
        return {};
    const QList<Level>& levels = m_lists[*index].levels;
    if (level >= levels.size())
        return {};

    Counters& counters = m_counters[override];
    int& value = counters.value[level];
    const bool counted = counters.counted[level] && value < std::numeric_limits<int>::max();
    value = counted ? value + 1 : levels[level].start;
    counters.counted[level] = true;
    for (int deeper = level + 1; deeper < Levels; ++deeper)
        counters.counted[deeper] = false;

    // Each place is counted from the length at place 0, and the character
    // there names the level whose number it shows.
    const Level& item = levels[level];
    QString text;
    for (qsizetype i = 0; i < item.text.size(); ++i) {
        const int shown = item.text[i].unicode();
        if (!item.places.contains(int(i + 1)) || shown >= levels.size()) {
            text += item.text[i];
            continue;
        }
        const int count = counters.counted[shown] ? counters.value[shown] : levels[shown].start;
        text += number(levels[shown], count);
    }
    return text;
}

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
