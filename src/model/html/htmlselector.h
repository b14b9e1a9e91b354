#pragma once

#include <QString>
#include <QStringView>

// What the rich text reader does when it tries one selector of a style sheet
// on a node. It checks the selector's last compound part on the node (its
// classes and attribute tests first, each finding the attribute among the
// node's and reading its value: a class or a word test splits the value, a
// "contains" test compares the searched text at each place), then the other
// parts on the ancestors or the earlier siblings the combinators lead to, one
// node each step; a sibling is found by searching the parent's children from
// the first, and "~" walks back past every earlier sibling.
struct HtmlSelector
{
    qint64 parts = 0;  // compound parts
    qint64 lastChecks = 0;  // classes and attribute tests of the last part
    qint64 otherChecks = 0;  // of the other parts
    qint64 lastSearched = 0;  // characters "contains" tests search for, in the last part
    qint64 otherSearched = 0;  // in the other parts
    qint64 compared = 0;  // characters of every attribute test's value
    qint64 adjacent = 0;  // "+" combinators
    bool walksSiblings = false;  // a "~" combinator
    // The element name of the last part, in lower case: the reader tries
    // the selector on elements of that name only. Empty for "*" or no name,
    // and for an id in the last part, which the reader tries on the
    // elements of that id: counted here as on every element.
    QString element;

    static HtmlSelector read(QStringView selector);
    // Where the quoted string of style sheet text whose quote is at `at`
    // ends, its escapes skipped.
    static qsizetype stringEnd(QStringView text, qsizetype at);
};
