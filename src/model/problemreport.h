#pragma once

#include <QString>

// A failure in the words the author is shown: the message and the
// explanation under it. Plain ones go to the plain message box; the others
// are cautions. Empty when nothing failed.
struct ProblemReport {
    QString message;
    QString explanation;
    bool plain = false;

    bool found() const { return !message.isEmpty(); }
};
