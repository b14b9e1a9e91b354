/*
 * Lays out a script one line at a time. One formatter serves the whole script, and its block level
 * and comment-block count carry over from line to line, so the lines must go through it in order
 * from the top. formatLine cleans a line and takes the first rule that matches; keywordLine and
 * ifLine write the block lines and change the level for what follows. A line that no rule claims
 * is written at the current level.
 */
#include "script/text/scriptformatter.h"

#include "script/text/scriptnormaliser.h"
#include "script/text/scripttext.h"

// A block keyword, written in upper case and followed by the rest of the
// line after it.
struct ScriptFormatter::Keyword {
    // OpenAfter raises the level once the line is written, so the keyword stays at the outer
    // level; CloseBefore lowers it first, so END IF lines up with its IF.
    enum Change { None, OpenAfter, CloseBefore };

    const char* prefix;
    Change change;
    // Drops extra blanks between the keyword and its rest: "for   I = 1" becomes "FOR I = 1".
    bool trimRest;
};

namespace {

constexpr int IndentWidth = 3;

QByteArray indentation(int level)
{
    return QByteArray(level * IndentWidth, ' ');
}

bool isCommentLine(QByteArrayView line)
{
    return line.startsWith('\'') || line.startsWith('!') || line.startsWith("//");
}

} // namespace

QByteArray ScriptFormatter::FormatScript(QByteArrayView script)
{
    ScriptFormatter formatter;
    const QList<QByteArrayView> lines = ScriptText::lines(script);
    QList<QByteArray> result;
    result.reserve(lines.size());
    for (const QByteArrayView line : lines)
        result.append(formatter.formatLine(line));
    return ScriptText::joinLines(result);
}

QByteArray ScriptFormatter::formatLine(QByteArrayView rawLine)
{
    // Tried in this order, the IF rule between the two groups.
    static const Keyword Before[] = {
        {"FOR ", Keyword::OpenAfter, true},
        {"END IF", Keyword::CloseBefore, false},
        {"END TIMER", Keyword::CloseBefore, false},
        {"END SELECT", Keyword::CloseBefore, false},
        {"NEXT", Keyword::CloseBefore, false},
    };
    static const Keyword After[] = {
        {"SELECT CASE", Keyword::OpenAfter, false},
        {"ON TIMER", Keyword::OpenAfter, false},
    };

    const QByteArrayView line = ScriptText::cleanLine(rawLine);
    for (const Keyword& keyword : Before) {
        if (ScriptText::startsWithIgnoringCase(line, keyword.prefix))
            return keywordLine(line, keyword);
    }
    if (ScriptText::startsWithIgnoringCase(line, "IF "))
        return ifLine(line);
    for (const Keyword& keyword : After) {
        if (ScriptText::startsWithIgnoringCase(line, keyword.prefix))
            return keywordLine(line, keyword);
    }
    // These lines belong to the block around them: they stand one level further left, but m_level
    // stays as it is for the lines below. At level 2 they get 3 blanks and the next statement gets
    // 6.
    if (ScriptText::startsWithIgnoringCase(line, "ELSE") || ScriptText::startsWithIgnoringCase(line, "CASE")) {
        QByteArray result = indentation(m_level > 0 ? m_level - 1 : 0);
        result.append(ScriptText::upper(line.first(4)));
        result.append(line.sliced(4));
        return result;
    }
    if (ScriptText::startsWithIgnoringCase(line, "BEGIN COMMENTS")) {
        ++m_commentBlocks;
        return keywordLine(line, {"BEGIN COMMENTS", Keyword::None, false});
    }
    if (ScriptText::startsWithIgnoringCase(line, "END COMMENTS")) {
        --m_commentBlocks;
        return keywordLine(line, {"END COMMENTS", Keyword::None, false});
    }
    QByteArray result = indentation(m_level);
    // Comments and the text of comment blocks are prose, so they are indented but keep their case.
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

QByteArray ScriptFormatter::keywordLine(QByteArrayView line, const Keyword& keyword)
{
    // A closing keyword with no block open stays at level 0, as a negative level would give a
    // negative indentation.
    if (keyword.change == Keyword::CloseBefore && m_level > 0)
        --m_level;
    const QByteArrayView prefix(keyword.prefix);
    QByteArrayView rest = line.sliced(prefix.size());
    if (keyword.trimRest)
        rest = ScriptText::trimmed(rest);
    QByteArray result = indentation(m_level);
    result.append(ScriptText::upper(prefix));
    result.append(rest);
    if (keyword.change == Keyword::OpenAfter)
        ++m_level;
    return result;
}

QByteArray ScriptFormatter::ifLine(QByteArrayView line)
{
    // The comment is cut for this test alone, so "IF A = 1 THEN ' note" still opens a block and
    // keeps its note. "IF A = 1 THEN JUMP 2" does not end in THEN and leaves the level unchanged.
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
