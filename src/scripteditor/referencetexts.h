#pragma once

#include <QList>
#include <QString>
#include <optional>

// The text records of the scripting reference: each has a number and a name
// ("Topic:Item"); record 127 is the introduction, whose text is styled
// (HTML) rather than entry markup. The shipped records are read from the
// application's resources; the reference window is handed the records it shows.
//
// In the resource files, a line "@@ Topic:Item" starts a record; the lines
// up to the next such line are its text, line ends "\n", trailing empty lines
// dropped. Records are numbered from 128 in the order read.
class ReferenceTexts {
public:
    static constexpr int IntroductionNumber = 127;

    struct Record {
        int number = 0;
        QString name;
        QString text;
    };

    ReferenceTexts() = default;
    explicit ReferenceTexts(QList<Record> records);

    // The records of one or more resource files, in that order.
    static ReferenceTexts parse(const QStringList& fileTexts, int firstNumber = IntroductionNumber + 1);

    // The records of the application's resources, read on first use.
    static const ReferenceTexts& shipped();

    int Count() const { return int(records_.size()); }
    // By index from 0.
    const Record& at(int index) const { return records_[index]; }
    // The text of the record of that number, or nothing when there is none.
    std::optional<QString> Text(int number) const;
    const QList<Record>& records() const { return records_; }

private:
    QList<Record> records_;
};
