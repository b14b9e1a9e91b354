#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Words that follow another value with only white space between them, as
// MOD in "i MOD 5" or OR in "1 OR j": the language has no such operators,
// and the words would otherwise make one variable's name. Text inside
// parentheses and inside quoted literals is passed over; a literal counts as
// a value.
class StrayWords
{
public:
    // The word to name in a number expression: the first such word that
    // starts with a letter, else the first one; empty when there is none.
    // White space before "(" is allowed: "RANDOM (6)".
    static QByteArrayView InExpression(QByteArrayView text);
    // The first AND, OR or NOT (any case) that stands between or before
    // values in a condition, whose comparison signs part values as the
    // operators do; empty when there is none.
    static QByteArrayView OperatorWordInCondition(QByteArrayView condition);
    // The first AND, OR or NOT (any case) that stands between or before
    // values in a string expression; empty when there is none.
    static QByteArrayView OperatorWordInString(QByteArrayView expression);
    // "Unknown operator" and the word in double quotes.
    static QByteArray Message(QByteArrayView word);
};
