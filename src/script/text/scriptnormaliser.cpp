/*
 * Rewrites a script line by line into the compact form described in the header. OptimizeScript
 * cuts the script into lines and hands each to normaliseLine, which appends its text straight to
 * the shared result and returns an outcome; the caller then keeps that text or truncates the
 * result to where the line began. The count of open comment blocks lives in OptimizeScript and
 * passes from line to line, so order matters. A one-line IF calls normaliseLine again for the
 * statement after THEN.
 */
#include "script/text/scriptnormaliser.h"

#include "script/text/commasplitter.h"
#include "script/text/quotedtext.h"
#include "script/text/scripttext.h"

#include <array>

const char* const ScriptNormaliser::UnmatchedEndCommentsMessage =
    "END COMMENTS without BEGIN COMMENTS.";
const char* const ScriptNormaliser::TooManyNestedIfsMessage =
    "Too many nested IF statements on one line (maximum is 20).";

namespace {

// Nothing stands for a line without a statement, such as a comment or a block marker; it is no
// fault, but still takes up a line when compiling.
enum class Outcome { Statement, Nothing, Error };

// What one line gives; its statement text is appended to the output. For an
// error, kept is what stays of the line when not compiling (empty: nothing).
struct LineResult {
    Outcome outcome = Outcome::Nothing;
    QByteArrayView kept;
    const char* error = nullptr;
};

bool isWordByte(char c)
{
    // Bytes from 0x80 up count as parts of a word, so a REM that follows a UTF-8 letter starts no
    // comment, just as in "THEOREM 1".
    const auto u = uchar(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'
        || u == '$' || u >= 0x80;
}

bool isCompoundOperator(char c)
{
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '\\';
}

// The output uses such bytes to divide its parts (29 after an IF condition, 30 in assignments), so
// one that came from the script would be read as a division.
bool holdsSeparatorBytes(QByteArrayView text)
{
    for (const char c : text) {
        if (c == 20 || (c >= 28 && c <= 31))
            return true;
    }
    return false;
}

bool startsRem(QByteArrayView line, qsizetype i)
{
    return ScriptText::startsWithIgnoringCase(line.sliced(i), "REM ");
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
    if (c == 'R' || c == 'r')
        return startsRem(line, i) && (i == 0 || !isWordByte(line[i - 1]));
    return false;
}

// The bytes that may start a comment marker, and the separator bytes.
constexpr uint8_t MarkerStart = 1;
constexpr uint8_t SeparatorByte = 2;
constexpr std::array<uint8_t, 256> ByteKinds = [] {
    std::array<uint8_t, 256> kinds{};
    for (const char c : {'!', '\'', '/', 'R', 'r'})
        kinds[uchar(c)] = MarkerStart;
    for (const int c : {20, 28, 29, 30, 31})
        kinds[size_t(c)] = SeparatorByte;
    return kinds;
}();

// What one pass over a line finds: whether it holds "!", "'", "//" or
// "REM " anywhere, and whether it holds separator bytes.
struct LineBytes {
    bool markerText = false;
    bool separators = false;
};

// markerText may be true for a marker inside quotes or within a word; it only tells whether the
// slower cutAtComment is needed. When it is false, there is no comment to cut.
LineBytes scanBytes(QByteArrayView line)
{
    LineBytes found;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const uint8_t kind = ByteKinds[uchar(c)];
        if (kind == SeparatorByte) {
            found.separators = true;
        } else if (kind == MarkerStart && !found.markerText) {
            found.markerText = c == '!' || c == '\'' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
                               || ((c == 'R' || c == 'r') && startsRem(line, i));
        }
    }
    return found;
}

// Cuts the line at its first comment marker outside quotes and parentheses.
QByteArrayView cutAtComment(QByteArrayView line)
{
    BracketDepth brackets;
    qsizetype end = 0;
    for (; end < line.size(); ++end) {
        // take() comes first, so quotes and depth already include this byte. In "X = F(A!) ! note"
        // the first "!" stands at depth 1 and is passed over, the second at depth 0 ends the line,
        // leaving "X = F(A!)".
        if (!brackets.take(line[end]) && brackets.depth() == 0 && isMarkerAt(line, end))
            break;
    }
    return ScriptText::rightTrimmed(line.first(end));
}

QByteArrayView stripComments(QByteArrayView line)
{
    return scanBytes(line).markerText ? cutAtComment(line) : line;
}

bool isCommentLine(QByteArrayView line)
{
    return line.isEmpty() || line.startsWith('!') || line.startsWith('\'') || ScriptText::startsWith(line, "//")
        || ScriptText::startsWithIgnoringCase(line, "REM ");
}

QByteArrayView firstWord(QByteArrayView line)
{
    const qsizetype blank = ScriptText::indexOf(line, ' ');
    return blank < 0 ? line : line.first(blank);
}

LineResult errorResult(QByteArrayView kept, const char* message)
{
    return {Outcome::Error, kept, message};
}

void appendLetForm(QByteArrayView line, QByteArray& out)
{
    // A bare LET has nothing after the word; it still gets both separators, with empty parts
    // around them.
    const QByteArrayView rest = line.size() > 4 ? line.sliced(4) : QByteArrayView();
    const qsizetype equals = QuotedText::indexOutside(rest, '=');
    QByteArrayView target = equals < 0 ? rest : rest.first(equals);
    const QByteArrayView value = equals < 0 ? QByteArrayView() : ScriptText::trimmed(rest.sliced(equals + 1));
    QByteArrayView op;
    // In "LET N += 2" the text before "=" is "N +": the operator moves to the end of the form and
    // the target becomes "N", giving LETN N, 2 and + with separators between.
    if (!target.isEmpty() && isCompoundOperator(target.back())) {
        op = target.last(1);
        target.chop(1);
    }
    target = ScriptText::trimmed(target);
    // The variable's name decides between LETS and LETN, not its index: A$(1) is a string target,
    // while N(A$) is a numeric one.
    const qsizetype parenthesis = ScriptText::indexOf(target, '(');
    const QByteArrayView name = parenthesis < 0 ? target : target.first(parenthesis);

    const char separator = ScriptNormaliser::AssignmentSeparator;
    const QByteArrayView separatorView(&separator, 1);
    ScriptText::append(out, {name.endsWith('$') ? "LETS " : "LETN ", target, separatorView, value, separatorView, op});
}

LineResult normaliseLine(QByteArrayView rawLine, int& commentBlocks, int nestedIfs, QByteArray& out);

// Needs a line that begins with "IF " and holds " THEN " outside its literals; normaliseLine
// checks both before the call, so then is not -1.
LineResult oneLineIf(QByteArrayView line, int nestedIfs, QByteArray& out)
{
    // nestedIfs counts the IFs around this one, 0 for the outermost, so the twentieth still passes
    // and the twenty-first is refused. This also bounds the recursion.
    if (nestedIfs >= ScriptNormaliser::MaxNestedIfs)
        return errorResult(line, ScriptNormaliser::TooManyNestedIfsMessage);
    const qsizetype then = QuotedText::indexOutsideIgnoringCase(line, " THEN ");
    const QByteArrayView tail = line.sliced(then);
    QByteArrayView condition = ScriptText::leftTrimmed(line.sliced(3));
    // Positions in condition differ from those in line, so the tail is looked up again. For "IF A
    // = 1 THEN JUMP 2", then is 8, cut is 5, the condition is "A = 1" and the statement starts at
    // 14.
    const qsizetype cut = QuotedText::indexOutsideIgnoringCase(condition, tail);
    if (cut >= 0)
        condition = condition.first(cut);
    condition = ScriptText::rightTrimmed(condition);

    const char separator = ScriptNormaliser::IfSeparator;
    ScriptText::append(out, {"IFL ", condition, QByteArrayView(&separator, 1)});
    // The statement gets its own count, so a BEGIN COMMENTS after THEN opens no block for the
    // lines below, and an END COMMENTS there is reported as unmatched.
    int nestedCommentBlocks = 0;
    const LineResult statement = normaliseLine(line.sliced(then + 6), nestedCommentBlocks, nestedIfs + 1, out);
    // The inner result keeps at most its own part of the line; the whole line is put in its place.
    if (statement.outcome == Outcome::Error)
        return errorResult(line, statement.error);
    return {Outcome::Statement, {}, nullptr};
}

// The line must be longer than its first word, or first() and sliced() would reach past its end;
// normaliseLine handles a lone word itself.
LineResult statementForm(QByteArrayView line, QByteArrayView word, QByteArray& out)
{
    // The word and the blank after it.
    ScriptText::append(out, line.first(word.size() + 1));
    if (!CommaSplitter::AppendUnits(ScriptText::leftTrimmed(line.sliced(word.size() + 1)), out))
        return errorResult(line, CommaSplitter::ControlCharactersMessage);
    return {Outcome::Statement, {}, nullptr};
}

// Appends the line's statement text to out; after an error out may hold
// part of it.
LineResult normaliseLine(QByteArrayView rawLine, int& commentBlocks, int nestedIfs, QByteArray& out)
{
    const QByteArrayView cleaned = ScriptText::cleanLine(rawLine);
    if (isCommentLine(cleaned))
        return {};
    const LineBytes bytes = scanBytes(cleaned);
    // The cut comes before the block markers are compared, so BEGIN COMMENTS with a trailing
    // comment still counts.
    const QByteArrayView line = bytes.markerText ? cutAtComment(cleaned) : cleaned;
    // Markers are handled before the test for an open block, so blocks nest: two BEGIN COMMENTS
    // need two END COMMENTS.
    if (ScriptText::equalsIgnoringCase(line, "BEGIN COMMENTS")) {
        ++commentBlocks;
        return {};
    }
    if (ScriptText::equalsIgnoringCase(line, "END COMMENTS")) {
        if (commentBlocks == 0)
            return errorResult(QByteArrayView(), ScriptNormaliser::UnmatchedEndCommentsMessage);
        --commentBlocks;
        return {};
    }
    if (commentBlocks != 0)
        return {};
    // The scan covered the comment too. Where something may have been cut, what is left is checked
    // again, so separator bytes in a comment are no error; those in comment blocks never get this
    // far.
    if (bytes.markerText ? holdsSeparatorBytes(line) : bytes.separators)
        return errorResult(line, CommaSplitter::ControlCharactersMessage);

    const QByteArrayView word = firstWord(line);
    if (ScriptText::equalsIgnoringCase(word, "LET")) {
        appendLetForm(line, out);
        return {Outcome::Statement, {}, nullptr};
    }
    // An IF that ends in THEN opens a block and goes on to statementForm like other statements.
    if (ScriptText::equalsIgnoringCase(word, "IF") && !ScriptText::endsWithIgnoringCase(line, "THEN")
        && QuotedText::indexOutsideIgnoringCase(line, " THEN ") >= 0) {
        return oneLineIf(line, nestedIfs, out);
    }
    if (word.size() == line.size()) {
        ScriptText::append(out, line);
        return {Outcome::Statement, {}, nullptr};
    }
    return statementForm(line, word, out);
}

} // namespace

QByteArray ScriptNormaliser::OptimizeScript(QByteArrayView script, bool forCompiling,
                                            QList<ScriptLineError>* errors)
{
    QByteArray result;
    result.reserve(script.size() + script.size() / 4);
    qsizetype written = 0; // lines in the result
    int commentBlocks = 0;
    int lineNumber = 0;
    qsizetype start = 0;
    // The test is <= so that the empty piece after a final line end, or an empty script, still
    // counts as a line.
    while (start <= script.size()) {
        qsizetype end = ScriptText::indexOf(script, ScriptText::LineEnd, start);
        if (end < 0)
            end = script.size();
        const QByteArrayView rawLine = script.sliced(start, end - start);
        start = end + 1;
        ++lineNumber;

        // Taken before the line end is added, so truncating to it removes both the line end and
        // any half-written statement.
        const qsizetype mark = result.size();
        // Counts lines rather than looking at the result's size, which is still 0 after leading
        // empty lines when compiling.
        if (written > 0)
            ScriptText::append(result, ScriptText::LineEnd);
        const LineResult line = normaliseLine(rawLine, commentBlocks, 0, result);
        if (line.outcome == Outcome::Error) {
            // The loop goes on after an error, so one pass collects the faults of the whole
            // script.
            if (errors)
                errors->append({lineNumber, line.error});
            result.truncate(mark);
            // An unmatched END COMMENTS keeps nothing, so it vanishes here instead of leaving an
            // empty line.
            if (!forCompiling && line.kept.isEmpty())
                continue;
            if (written > 0)
                ScriptText::append(result, ScriptText::LineEnd);
            if (!forCompiling)
                ScriptText::append(result, line.kept);
        } else if (line.outcome == Outcome::Nothing && !forCompiling) {
            result.truncate(mark);
            continue;
        }
        ++written;
    }
    return result;
}

QByteArray ScriptNormaliser::StripCommentsFromLine(QByteArrayView line)
{
    return stripComments(line).toByteArray();
}
