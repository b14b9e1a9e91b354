/*
 * Gathers the refusals of many files into one report. Each add() sorts a refusal under its reason,
 * recognised by its words without the file's name, and report() then writes a paragraph for each
 * of the first reasons.
 */
#include "framework/files/refusedfiles.h"

#include <algorithm>
#include <utility>

namespace {

QString quoted(const QString& name)
{
    return QStringLiteral("\u201C%1\u201D").arg(name);
}

// The report's words with its file's name, where they quote it, taken out.
QString withoutName(const ProblemReport& refusal, const QString& name)
{
    // Two refusals that differ only in the quoted name become equal. Only the name with its quotes
    // is taken out, as a short name such as "a" would also match inside other words.
    QString words = refusal.message + QLatin1Char('\n') + refusal.explanation;
    words.replace(quoted(name), QStringLiteral("\u201C\u201D"));
    words.replace(QLatin1Char('"') + name + QLatin1Char('"'), QStringLiteral("\"\""));
    return words;
}

}  // namespace

// The word completes "could not be ...", as "opened" would.
RefusedFiles::RefusedFiles(QString done) : done_(std::move(done)) {}

void RefusedFiles::add(const QString& name, const ProblemReport& refusal)
{
    ++count_;
    const QString words = withoutName(refusal, name);
    // found_ holds indexes into reasons_, which stay right because reasons are only appended.
    qsizetype place = found_.value(words, -1);
    if (place < 0) {
        place = reasons_.size();
        found_.insert(words, place);
        reasons_.append(Reason{refusal, {}, 0});
    } else if (reasons_[place].names.size() < NamesShown) {
        // The first file is not listed, since its own report is kept whole.
        reasons_[place].names.append(quoted(name));
    }
    ++reasons_[place].count;
}

ProblemReport RefusedFiles::report(qsizetype of) const
{
    if (count_ <= 1)
        return reasons_.isEmpty() ? ProblemReport() : reasons_.first().first;
    const QString message = count_ == of
        ? QStringLiteral("The %1 files could not be %2.").arg(count_).arg(done_)
        : QStringLiteral("%1 of the %2 files could not be %3.").arg(count_).arg(of).arg(done_);
    QStringList paragraphs;
    qsizetype told = 0;
    for (const Reason& reason : reasons_.first(std::min(reasons_.size(), ReasonsShown))) {
        QString paragraph = reason.first.message;
        if (!reason.first.explanation.isEmpty())
            paragraph += QLatin1Char(' ') + reason.first.explanation;
        if (!reason.names.isEmpty()) {
            paragraph += QStringLiteral(" Likewise ") + reason.names.join(QStringLiteral(", "));
            // The first file and the listed names are taken off: 6 files with 3 names listed leave
            // 2 more.
            if (const qsizetype others = reason.count - 1 - reason.names.size(); others > 0)
                paragraph += QStringLiteral(" and %1 more").arg(others);
            paragraph += QLatin1Char('.');
        }
        paragraphs.append(paragraph);
        told += reason.count;
    }
    // With 10 refusals and 8 told, the last paragraph counts 2.
    if (told < count_)
        paragraphs.append(QStringLiteral("%1 more for other reasons.").arg(count_ - told));
    return {message, paragraphs.join(QStringLiteral("\n\n"))};
}
