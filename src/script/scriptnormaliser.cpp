/*
 * Brings each script line into one fixed form: comments go, LET and one-line IF statements are
 * rebuilt with separators, and the arguments of other statements are cut into units by
 * CommaSplitter. OptimizeScript passes the lines in order to normaliseLine and carries the count
 * of open comment blocks between them. normaliseLine picks the form, and oneLineIf calls it again
 * for the statement after THEN. Errors travel back as LineResult values, so one bad line does not
 * stop the rest.
 */
#include "script/scriptnormaliser.h"

#include "script/commasplitter.h"
#include "script/scripttext.h"

const char* const ScriptNormaliser::UnmatchedEndCommentsMessage =
    "END COMMENTS without BEGIN COMMENTS.";
const char* const ScriptNormaliser::TooManyNestedIfsMessage =
    "Too many nested IF statements on one line (maximum is 20).";

namespace {

// Nothing stands for a line without a statement: empty, a comment, a comment block's start or end,
// or text inside such a block.
enum class Outcome { Statement, Nothing, Error };

// What one line gives. For an error, text is what stays of the line when
// not compiling (empty: nothing).
struct LineResult {
    Outcome outcome = Outcome::Nothing;
    QByteArray text;
    QByteArray error;
};

bool isWordByte(char c)
{
    const auto u = uchar(c);
    // Bytes from 0x80 up count as word bytes, so a multi-byte character before "REM " keeps it
    // from starting a comment.
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
        || u == '$' || u >= 0x80;
}

bool isCompoundOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '\\';
}

// Byte 31 separates compiled arguments, so a source line that already holds one of these bytes
// must be refused before separators are added.
bool holdsSeparatorBytes(QByteArrayView text)
{
    for (const char c : text) {
        if (c == 20 || (c >= 28 && c <= 31))
            return true;
    }
    return false;
}

// A comment marker at i: "!", "'", "//", or REM and a blank where a word
// starts.
bool isMarkerAt(QByteArrayView line, qsizetype i)
{
    const char c = line[i];
    if (c == '!' || c == '\'')
        return true;
    if (c == '/')
        return i + 1 < line.size() && line[i + 1] == '/';
    // REM counts only at the start of a word: in "THEOREM x" the byte before the R is a word byte,
    // so no comment starts there.
    if (c == 'R' || c == 'r') {
        return ScriptText::startsWithIgnoringCase(line.sliced(i), "REM ")
            && (i == 0 || !isWordByte(line[i - 1]));
    }
    return false;
}

// A cheap test that spares most of the scanning work. It may say yes for a marker inside quotes;
// stripComments then decides.
bool holdsMarkerText(QByteArrayView line)
{
    return line.contains('!') || line.contains('\'') || line.contains("//")
        || ScriptText::indexOfIgnoringCase(line, "REM ") >= 0;
}

QByteArrayView stripComments(QByteArrayView line)
{
    if (!holdsMarkerText(line))
        return line;
    // Markers inside quotes or parentheses belong to the statement: PRINT "a!b" ! note is cut at
    // the second "!" and gives PRINT "a!b".
    bool insideQuotes = false;
    qsizetype depth = 0;
    qsizetype end = 0;
    for (; end < line.size(); ++end) {
        const char c = line[end];
        if (c == '"')
            insideQuotes = !insideQuotes;
        else if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (!insideQuotes && depth == 0 && isMarkerAt(line, end))
            break;
    }
    return ScriptText::rightTrimmed(line.first(end));
}

bool isCommentLine(QByteArrayView line)
{
    return line.isEmpty() || line.startsWith('!') || line.startsWith('\'') || line.startsWith("//")
        || ScriptText::startsWithIgnoringCase(line, "REM ");
}

QByteArrayView firstWord(QByteArrayView line)
{
    const qsizetype blank = line.indexOf(' ');
    return blank < 0 ? line : line.first(blank);
}

LineResult statementResult(QByteArray text)
{
    return {Outcome::Statement, std::move(text), {}};
}

LineResult errorResult(QByteArrayView keptText, QByteArrayView message)
{
    return {Outcome::Error, keptText.toByteArray(), message.toByteArray()};
}

// Gives "LETS " or "LETN ", then target, value and operator with a separator after the target and
// after the value. "LET n += 2" yields target n, value 2 and operator +; a plain assignment has an
// empty operator. Without "=" the value is empty and no error is raised here.
QByteArray letForm(QByteArrayView line)
{
    const QByteArrayView rest = line.size() > 4 ? line.sliced(4) : QByteArrayView();
    const qsizetype equals = rest.indexOf('=');
    QByteArrayView target = equals < 0 ? rest : rest.first(equals);
    const QByteArrayView value = equals < 0 ? QByteArrayView() : ScriptText::trimmed(rest.sliced(equals + 1));
    QByteArrayView op;
    // The operator is looked for before the target is trimmed, so it must touch the "=".
    if (!target.isEmpty() && isCompoundOperator(target.back())) {
        op = target.last(1);
        target.chop(1);
    }
    target = ScriptText::trimmed(target);
    // The type comes from the name before the subscript: "a$(1)" ends in ")" but its name "a$"
    // makes it a string.
    const qsizetype parenthesis = target.indexOf('(');
    const QByteArrayView name = parenthesis < 0 ? target : target.first(parenthesis);

    QByteArray result(name.endsWith('$') ? "LETS " : "LETN ");
    result.reserve(line.size() + 8);
    result.append(target);
    result.append(ScriptNormaliser::AssignmentSeparator);
    result.append(value);
    result.append(ScriptNormaliser::AssignmentSeparator);
    result.append(op);
    return result;
}

LineResult normaliseLine(QByteArrayView rawLine, int& commentBlocks, int nestedIfs);

// Needs a line that starts with "IF " and holds " THEN "; normaliseLine checks both. "IF a=1 THEN
// BEEP" gives "IFL a=1", the separator and "BEEP".
LineResult oneLineIf(QByteArrayView line, int nestedIfs)
{
    if (nestedIfs >= ScriptNormaliser::MaxNestedIfs)
        return errorResult(line, ScriptNormaliser::TooManyNestedIfsMessage);
    // The first " THEN " splits the line, so further IFs stay in the statement part and are
    // resolved by recursion.
    const qsizetype then = ScriptText::indexOfIgnoringCase(line, " THEN ");
    const QByteArrayView tail = line.sliced(then);
    QByteArrayView condition = ScriptText::leftTrimmed(line.sliced(3));
    const qsizetype cut = ScriptText::indexOfIgnoringCase(condition, tail);
    if (cut >= 0)
        condition = condition.first(cut);
    condition = ScriptText::rightTrimmed(condition);

    // A count of its own: BEGIN COMMENTS after THEN must not swallow the following script lines,
    // and END COMMENTS there cannot close an outer block.
    int nestedCommentBlocks = 0;
    const LineResult statement = normaliseLine(line.sliced(then + 6), nestedCommentBlocks, nestedIfs + 1);
    // The whole line is kept with the error, not just the part after THEN.
    if (statement.outcome == Outcome::Error)
        return errorResult(line, statement.error);

    QByteArray result("IFL ");
    result.append(condition);
    result.append(ScriptNormaliser::IfSeparator);
    result.append(statement.text);
    return statementResult(std::move(result));
}

LineResult statementForm(QByteArrayView line, QByteArrayView word)
{
    // The caller has ruled out a line of one word, so a blank follows the word and the slice stays
    // in range.
    const QByteArrayView arguments = ScriptText::leftTrimmed(line.sliced(word.size() + 1));
    const std::optional<QByteArray> units = CommaSplitter::BreakCommasIntoUnits(arguments);
    if (!units)
        return errorResult(line, CommaSplitter::ControlCharactersMessage);
    QByteArray result;
    result.reserve(word.size() + 1 + units->size());
    result.append(word);
    result.append(' ');
    result.append(*units);
    return statementResult(std::move(result));
}

LineResult normaliseLine(QByteArrayView rawLine, int& commentBlocks, int nestedIfs)
{
    const QByteArrayView cleaned = ScriptText::cleanLine(rawLine);
    // Whole-line comments leave here, so stripComments below has at least one byte of statement to
    // return.
    if (isCommentLine(cleaned))
        return {};
    const QByteArrayView line = stripComments(cleaned);
    // Tested after the comments are stripped, so "END COMMENTS ! done" still closes a block.
    // Blocks nest: two BEGIN lines need two END lines.
    if (ScriptText::equalsIgnoringCase(line, "BEGIN COMMENTS")) {
        ++commentBlocks;
        return {};
    }
    if (ScriptText::equalsIgnoringCase(line, "END COMMENTS")) {
        // The kept text is empty, which makes OptimizeScript drop the line when it is not
        // compiling.
        if (commentBlocks == 0)
            return errorResult(QByteArrayView(), ScriptNormaliser::UnmatchedEndCommentsMessage);
        --commentBlocks;
        return {};
    }
    if (commentBlocks != 0)
        return {};
    // Checked this late so that comments may hold these bytes without an error.
    if (holdsSeparatorBytes(line))
        return errorResult(line, CommaSplitter::ControlCharactersMessage);

    const QByteArrayView word = firstWord(line);
    if (ScriptText::equalsIgnoringCase(word, "LET"))
        return statementResult(letForm(line));
    // An IF that ends in THEN opens a block and goes on to statementForm like other statements.
    if (ScriptText::equalsIgnoringCase(word, "IF") && !ScriptText::endsWithIgnoringCase(line, "THEN")
        && ScriptText::indexOfIgnoringCase(line, " THEN ") >= 0) {
        return oneLineIf(line, nestedIfs);
    }
    if (word.size() == line.size())
        return statementResult(line.toByteArray());
    return statementForm(line, word);
}

} // namespace

// For compiling, the result has one line for each source line, blank where there is no statement
// or an error, so line numbers still match. Otherwise lines without a statement are dropped and
// faulty ones stay as text. The errors list may be null; its line numbers start at 1.
QByteArray ScriptNormaliser::OptimizeScript(QByteArrayView script, bool forCompiling,
                                            QList<ScriptLineError>* errors)
{
    const QList<QByteArrayView> lines = ScriptText::lines(script);
    QList<QByteArray> result;
    result.reserve(lines.size());
    int commentBlocks = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        LineResult line = normaliseLine(lines[i], commentBlocks, 0);
        if (line.outcome == Outcome::Error) {
            if (errors)
                errors->append({int(i + 1), line.error});
            if (forCompiling)
                line.text.clear();
            else if (line.text.isEmpty())
                continue;
            result.append(line.text);
        } else if (line.outcome == Outcome::Statement) {
            result.append(std::move(line.text));
        } else if (forCompiling) {
            result.append(QByteArray());
        }
    }
    return ScriptText::joinLines(result);
}

QByteArray ScriptNormaliser::StripCommentsFromLine(QByteArrayView line)
{
    return stripComments(line).toByteArray();
}
