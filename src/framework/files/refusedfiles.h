#pragma once

#include "framework/core/problemreport.h"

#include <QHash>
#include <QList>
#include <QStringList>

// The files that one action on a list of files refused, told as one report:
// how many could not be taken and why, each reason in the words of its first
// file, naming the next few it refused with it. A file refused alone is told
// as it would be on its own.
class RefusedFiles {
public:
    // The names shown with each reason, and the reasons shown.
    static constexpr qsizetype NamesShown = 3;
    static constexpr qsizetype ReasonsShown = 5;

    // What the action does to a file, as "could not be ..." goes on: "read
    // into the card text".
    explicit RefusedFiles(QString done);

    // A file refused, by its name, and its report, which may name it.
    void add(const QString& name, const ProblemReport& refusal);
    // The report, of files out of a list of that many; empty when none was
    // refused.
    ProblemReport report(qsizetype of) const;

private:
    struct Reason {
        ProblemReport first;
        QStringList names;  // the next few refused so
        qsizetype count = 0;
    };

    QString done_;
    QList<Reason> reasons_;  // in the order first given
    QHash<QString, qsizetype> found_;  // each reason's place in reasons_, by its words without the name
    qsizetype count_ = 0;
};
