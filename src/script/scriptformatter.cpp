/*
 * Rewrites a script line by line, setting indentation and upper case from the keyword a line
 * starts with. FormatScript feeds the lines in order to one Formatter, which carries the block
 * level and the count of open comment blocks from one line to the next. Lines that match no
 * keyword are treated as statements or comments at the current level.
 */
#include "script/scriptformatter.h"

#include "script/scriptnormaliser.h"
#include "script/scripttext.h"

namespace {

constexpr int IndentWidth = 3;

// Whether the level rises after the line is written or falls before it.
enum class LevelChange { None, OpenAfter, CloseBefore };

// Block keywords in the order they are tried; each is written in upper case
// followed by the rest of the line after it.
struct Keyword {
    const char* prefix;
    LevelChange change;
    // When set, white space around the rest goes: "for   i = 1" becomes "FOR i = 1", the one blank
    // coming from the prefix.
    bool trimRest;
};

const Keyword BlockKeywords[] = {
    {"FOR ", LevelChange::OpenAfter, true},
    {"END IF", LevelChange::CloseBefore, false},
    {"END TIMER", LevelChange::CloseBefore, false},
    {"END SELECT", LevelChange::CloseBefore, false},
    {"NEXT", LevelChange::CloseBefore, false},
};

const Keyword LaterBlockKeywords[] = {
    {"SELECT CASE", LevelChange::OpenAfter, false},
    {"ON TIMER", LevelChange::OpenAfter, false},
};

// REM is not tested here, so such a line gets its first word in upper case like a statement.
bool isCommentLine(QByteArrayView line)
{
    return line.startsWith('\'') || line.startsWith('!') || line.startsWith("//");
}

class Formatter
{
public:
    QByteArray formatLine(QByteArrayView rawLine)
    {
        const QByteArrayView line = ScriptText::cleanLine(rawLine);
        for (const Keyword& keyword : BlockKeywords) {
            if (ScriptText::startsWithIgnoringCase(line, keyword.prefix))
                return keywordLine(line, keyword);
        }
        if (ScriptText::startsWithIgnoringCase(line, "IF "))
            return ifLine(line);
        for (const Keyword& keyword : LaterBlockKeywords) {
            if (ScriptText::startsWithIgnoringCase(line, keyword.prefix))
                return keywordLine(line, keyword);
        }
        // ELSE and CASE stand one level out while m_level stays, so the lines below them keep the
        // depth of the block: at level 1 the keyword gets no blanks and the next statement three.
        if (ScriptText::startsWithIgnoringCase(line, "ELSE") || ScriptText::startsWithIgnoringCase(line, "CASE")) {
            QByteArray result = indentation(m_level > 0 ? m_level - 1 : 0);
            result.append(ScriptText::upper(line.first(4)));
            result.append(line.sliced(4));
            return result;
        }
        if (ScriptText::startsWithIgnoringCase(line, "BEGIN COMMENTS")) {
            ++m_commentBlocks;
            return keywordLine(line, {"BEGIN COMMENTS", LevelChange::None, false});
        }
        if (ScriptText::startsWithIgnoringCase(line, "END COMMENTS")) {
            --m_commentBlocks;
            return keywordLine(line, {"END COMMENTS", LevelChange::None, false});
        }
        QByteArray result = indentation(m_level);
        // Comment lines and lines inside a comment block are indented but keep their case. An
        // empty line comes out as its indentation alone.
        if (!isCommentLine(line) && m_commentBlocks == 0) {
            const qsizetype blank = line.indexOf(' ');
            const qsizetype wordLength = blank < 0 ? line.size() : blank;
            result.append(ScriptText::upper(line.first(wordLength)));
            result.append(line.sliced(wordLength));
        } else {
            result.append(line);
        }
        return result;
    }

private:
    static QByteArray indentation(int level) { return QByteArray(level * IndentWidth, ' '); }

    QByteArray keywordLine(QByteArrayView line, const Keyword& keyword)
    {
        // The level falls before the indentation is made, so a closing keyword lines up with its
        // opener. At level 0 a surplus closing keyword changes nothing.
        if (keyword.change == LevelChange::CloseBefore && m_level > 0)
            --m_level;
        const QByteArrayView prefix(keyword.prefix);
        QByteArrayView rest = line.sliced(prefix.size());
        if (keyword.trimRest)
            rest = ScriptText::trimmed(rest);
        QByteArray result = indentation(m_level);
        result.append(ScriptText::upper(prefix));
        result.append(rest);
        if (keyword.change == LevelChange::OpenAfter)
            ++m_level;
        return result;
    }

    QByteArray ifLine(QByteArrayView line)
    {
        // Comments are stripped for this test alone: "IF a THEN ' note" opens a block and keeps
        // its note, "IF a THEN BEEP" opens none.
        const bool block = ScriptText::endsWithIgnoringCase(ScriptNormaliser::StripCommentsFromLine(line), " THEN");
        QByteArrayView rest = line.sliced(3);
        if (!block)
            rest = ScriptText::trimmed(rest);
        QByteArray result = indentation(m_level);
        result.append("IF ");
        result.append(rest);
        if (block)
            ++m_level;
        return result;
    }

    int m_level = 0;
    int m_commentBlocks = 0;
};

} // namespace

QByteArray ScriptFormatter::FormatScript(QByteArrayView script)
{
    Formatter formatter;
    QList<QByteArray> result;
    const QList<QByteArrayView> lines = ScriptText::lines(script);
    result.reserve(lines.size());
    for (const QByteArrayView line : lines)
        result.append(formatter.formatLine(line));
    return ScriptText::joinLines(result);
}
