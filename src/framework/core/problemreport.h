#pragma once

#include <QString>
#include <exception>

// A failure in the words the author is shown: the message and the
// explanation under it. Plain ones go to the plain message box; the others
// are cautions. Empty when nothing failed.
struct ProblemReport {
    QString message;
    QString explanation;
    bool plain = false;

    bool found() const { return !message.isEmpty(); }

    // The report of an exception that nobody expected at that place; empty
    // for an EndException, which only ends what was running.
    static ProblemReport unexpected(const std::exception& error, const QString& place);
};
