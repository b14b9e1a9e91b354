#pragma once

#include <QString>

// Collects the first limit that a project breaks, as "<place>: <what>".
class LimitProblems {
public:
    bool found() const { return !text_.isEmpty(); }
    const QString& text() const { return text_; }

    void add(const QString& place, const QString& what);
    // A text or record longer than its field allows.
    void length(const QString& place, const QString& what, qint64 size, qint64 maximum);
    void count(const QString& place, const QString& what, qint64 count, qint64 maximum);
    // A value outside 0 to maximum.
    void range(const QString& place, const QString& what, qint64 value, qint64 maximum);

private:
    QString text_;
};
