/*
 * Finds words that follow a value with only white space between them. One scanner, forEachStray,
 * walks the text and offers these words to a visitor, and the public searches differ in the
 * visitor and in whether comparison signs part values. The words returned are views into the
 * caller's text, which must outlive them.
 */
#include "script/compiler/straywords.h"

#include "script/text/quotedtext.h"
#include "script/text/scripttext.h"
#include "script/words/mathsigns.h"

namespace {

bool isComparison(char c)
{
    return c == '<' || c == '>' || c == '=';
}

bool isOperatorWord(QByteArrayView word)
{
    return ScriptText::equalsIgnoringCase(word, "AND") || ScriptText::equalsIgnoringCase(word, "OR")
        || ScriptText::equalsIgnoringCase(word, "NOT");
}

// The word must not be empty; forEachStray passes on words of at least one character.
bool startsWithLetter(QByteArrayView word)
{
    const char c = word.front();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Calls visit with the word to name for each word that follows a value at
// depth 0 across white space: that word, or the value before it when that
// is an operator word ("NOT x" names NOT). Stops when visit returns true.
template <typename Visit>
void forEachStray(QByteArrayView text, bool comparisons, Visit visit)
{
    // Without comparisons, a character such as "=" is an ordinary part of a word.
    const auto separates = [comparisons](char c) { return MathSigns::isSign(c) || (comparisons && isComparison(c)); };
    const auto endsWord = [&separates](char c) {
        return ScriptText::isWhite(c) || separates(c) || c == '(' || c == ')' || c == '"';
    };
    BracketDepth brackets;
    QByteArrayView previous; // the word that ended the last value, if a word did
    bool afterValue = false;
    bool gap = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Read before take, so that the test below knows the depth on both sides of c. A 0 on
        // either side means that a group or literal opens or closes at the top level, which counts
        // as a value.
        const int depth = brackets.depth();
        if (brackets.take(c) || c == '(' || c == ')') {
            if (depth == 0 || brackets.depth() == 0) {
                // Clearing gap is what allows white space before a parenthesis, as in "RANDOM
                // (6)"; clearing previous stops an operator word before the group from being named
                // for a word after it.
                previous = {};
                afterValue = true;
                gap = false;
            }
        } else if (depth != 0) {
            continue;
        } else if (separates(c)) {
            afterValue = gap = false;
        } else if (ScriptText::isWhite(c)) {
            // White space opens a gap only after a value, not at the start or after a sign.
            gap = afterValue;
        } else {
            qsizetype end = i + 1;
            while (end < text.size() && !endsWord(text[end]))
                ++end;
            const QByteArrayView word = text.sliced(i, end - i);
            // In "i MOD 5", i sets afterValue, the blank sets gap, and MOD is visited. In "NOT x",
            // the gap is found at x, but previous is NOT, so NOT is visited.
            if (gap && visit(isOperatorWord(previous) ? previous : word))
                return;
            previous = word;
            afterValue = true;
            gap = false;
            // The loop's own increment then lands on the character that ended the word, which goes
            // through the branches above.
            i = end - 1;
        }
    }
}

QByteArrayView firstOperatorWord(QByteArrayView text, bool comparisons)
{
    QByteArrayView found;
    forEachStray(text, comparisons, [&](QByteArrayView word) {
        if (!isOperatorWord(word))
            return false;
        found = word;
        return true;
    });
    return found;
}

} // namespace

QByteArrayView StrayWords::InExpression(QByteArrayView text)
{
    QByteArrayView first;
    QByteArrayView found;
    // A word starting with a letter ends the search, while others are only remembered: "1 2 x"
    // gives x, and "1 2" gives 2.
    forEachStray(text, false, [&](QByteArrayView word) {
        if (startsWithLetter(word)) {
            found = word;
            return true;
        }
        if (first.isEmpty())
            first = word;
        return false;
    });
    return found.isEmpty() ? first : found;
}

QByteArrayView StrayWords::OperatorWordInCondition(QByteArrayView condition)
{
    // With "=" as a separator, "a = NOT b" has no gap before NOT, and NOT is named when b is
    // reached.
    return firstOperatorWord(condition, true);
}

QByteArrayView StrayWords::OperatorWordInString(QByteArrayView expression)
{
    return firstOperatorWord(expression, false);
}

QByteArray StrayWords::Message(QByteArrayView word)
{
    QByteArray message = "Unknown operator \"";
    message.append(word).append('"');
    return message;
}
