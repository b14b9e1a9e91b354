/*
 * Turns the resource files into numbered records and finds a text by its number. The shipped set
 * is built once: the files are read in name order, numbered by parse, and the introduction is then
 * put in front.
 */
#include "scripteditor/referencetexts.h"

#include <QDir>
#include <QFile>

// Stands outside the namespace below because Q_INIT_RESOURCE does not work inside one.
static void initReferenceResources()
{
    // The resources live in a static library: registered on first use.
    Q_INIT_RESOURCE(reference);
}

namespace {
const QString recordStart = QStringLiteral("@@ ");
const QString folder = QStringLiteral(":/reference");
const QString introductionFile = QStringLiteral("introduction.html");

// A file that cannot be opened gives an empty text, the same as an empty file.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Also empties lines, ready for the next record.
void finish(ReferenceTexts::Record& record, QStringList& lines)
{
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    record.text = lines.join(QLatin1Char('\n'));
    lines.clear();
}
}

ReferenceTexts::ReferenceTexts(QList<Record> records) : records_(std::move(records)) {}

ReferenceTexts ReferenceTexts::parse(const QStringList& fileTexts, int firstNumber)
{
    QList<Record> records;
    // Numbering runs on across files: three records and then two give 128 to 130 and 131 to 132. A
    // record inserted early shifts all later numbers.
    int number = firstNumber;
    for (const QString& fileText : fileTexts) {
        QStringList lines;
        // Starts anew for each file, so lines before its first record are ignored and no record
        // runs on into the next file.
        bool inRecord = false;
        for (const QString& line : fileText.split(QLatin1Char('\n'))) {
            if (line.startsWith(recordStart)) {
                if (inRecord)
                    finish(records.last(), lines);
                records.append({number++, line.mid(recordStart.size()).trimmed(), QString()});
                inRecord = true;
            } else if (inRecord) {
                lines.append(line);
            }
        }
        if (inRecord)
            finish(records.last(), lines);
    }
    return ReferenceTexts(std::move(records));
}

const ReferenceTexts& ReferenceTexts::shipped()
{
    static const ReferenceTexts texts = [] {
        initReferenceResources();
        const QDir dir(folder);
        QStringList files;
        for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            files.append(readAll(dir.filePath(name)));
        ReferenceTexts parsed = parse(files);
        // Added after parsing, so it takes index 0 without shifting the other numbers.
        parsed.records_.prepend({IntroductionNumber, QStringLiteral("Introduction"),
                                 readAll(dir.filePath(introductionFile))});
        return parsed;
    }();
    return texts;
}

std::optional<QString> ReferenceTexts::Text(int number) const
{
    // Numbers are not indexes, hence the search.
    for (const Record& record : records_) {
        if (record.number == number)
            return record.text;
    }
    return std::nullopt;
}
