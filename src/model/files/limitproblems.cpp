/*
 * Words a broken limit as one sentence and keeps only the first: the three checks hand theirs to
 * add, which drops it once a text is held.
 */
#include "model/files/limitproblems.h"

void LimitProblems::add(const QString& place, const QString& what)
{
    if (!found())
        text_ = place + QStringLiteral(": ") + what;
}

void LimitProblems::length(const QString& place, const QString& what, qint64 size, qint64 maximum)
{
    if (size > maximum)
        add(place, QStringLiteral("%1 is longer than %2 bytes.").arg(what).arg(maximum));
}

void LimitProblems::count(const QString& place, const QString& what, qint64 count, qint64 maximum)
{
    if (count > maximum)
        add(place, QStringLiteral("there are %1 %2, more than %3.").arg(count).arg(what).arg(maximum));
}

void LimitProblems::range(const QString& place, const QString& what, qint64 value, qint64 maximum)
{
    // Both ends pass: with a maximum of 8, 0 and 8 are accepted, -1 and 9 are not.
    if (value < 0 || value > maximum)
        add(place, QStringLiteral("%1 %2 is not 0 to %3.").arg(what).arg(value).arg(maximum));
}
