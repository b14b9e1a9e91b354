#pragma once

#include "script/text/scriptlineerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// Turns a script into normalised script text: comments removed, LET lines
// rewritten to "LETN "/"LETS " target RS value RS operator, one-line IFs to
// "IFL " condition GS statement, and the arguments of other statements
// split into argument units (CommaSplitter).
class ScriptNormaliser
{
public:
    static constexpr char AssignmentSeparator = 30;
    static constexpr char IfSeparator = 29;
    // One-line IFs nested in one line, the outer one included.
    static constexpr int MaxNestedIfs = 20;

    static const char* const UnmatchedEndCommentsMessage;
    static const char* const TooManyNestedIfsMessage;

    // With forCompiling, every line that holds no statement becomes an empty
    // line, so line n of the result is line n of the script; without, such
    // lines are left out. A line that cannot be normalised (separator bytes
    // 20 and 28 to 31 in a statement, one-line IFs nested too deep, an END
    // COMMENTS with no block open) is added to errors when given; it becomes
    // an empty line when compiling and stays as written otherwise.
    static QByteArray OptimizeScript(QByteArrayView script, bool forCompiling = false,
                                     QList<ScriptLineError>* errors = nullptr);

    // The line without its trailing comment, right-trimmed; returned whole
    // when it holds no comment marker text at all.
    static QByteArray StripCommentsFromLine(QByteArrayView line);
};
