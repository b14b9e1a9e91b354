/*
 * Turns the files named by a drop or a paste into styled texts, in one pass that shares a work
 * budget and a character allowance. read() gets the names, gives up at once when there are too
 * many, and hands each path to readFile, which looks at name, kind and size before it opens
 * anything. A file refused by itself is noted and the next one is tried, while running out of
 * budget or of characters empties the result and ends the pass. The cost and the remaining
 * allowance live in read(), so the helpers keep no state between files.
 */
#include "editor/cardtext/cardtextfiles.h"

#include "framework/files/droppedfiles.h"
#include "framework/files/refusedfiles.h"
#include "framework/files/regularfile.h"
#include "model/rtf/rtfreader.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

// Goes by the last suffix alone, in either case: "Notes.RTF" passes, "notes.rtf.txt" does not.
// Whether the content is RTF shows later, when RtfReader reports NotRtf.
bool isRtfFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

qsizetype length(const StyledText& text)
{
    // Breaks lie between paragraphs, so there is one fewer than paragraphs: "ab" and "cde" count 1
    // + 2 + 3 = 6.
    qsizetype characters = text.paragraphs().size() - 1;
    for (const StyledTextParagraph& paragraph : text.paragraphs()) {
        for (const StyledTextRun& run : paragraph.runs)
            characters += run.text.size();
    }
    return characters;
}

// The file's text, at most maxLength characters, its work counted on cost.
// None when the text passes maxLength or the work the budget, as *failure
// tells, or when the file gives none, with the reason in *refused.
std::optional<StyledText> readFile(const QString& path, const StyledTextStyle& landing, qsizetype maxLength,
                                   RtfCost& cost, RtfReader::Failure* failure, ProblemReport* refused)
{
    *failure = RtfReader::Failure::None;
    const QFileInfo info(path);
    // Fills *refused and returns an empty optional, so that each check can refuse in one
    // statement. The file name goes into the message only; the explanation is taken as it stands.
    const auto refuse = [&](const QString& message, const QString& explanation) {
        *refused = {message.arg(info.fileName()), explanation};
        return std::nullopt;
    };
    if (!isRtfFile(path))
        return refuse(QStringLiteral("\u201C%1\u201D is not an RTF file."),
                      QStringLiteral("Only RTF files become card text; other files are not read."));
    // A missing file is let past this check, and past the next one with its size of 0, so that the
    // failed opening below can say it is no longer there.
    if (info.exists() && !RegularFile::isRegular(path))
        return refuse(QStringLiteral("\u201C%1\u201D is not a regular file."),
                      QStringLiteral("Only RTF files become card text; folders, devices and pipes are not read."));
    if (info.size() > CardTextFiles::MaxFileSize)
        return refuse(QStringLiteral("The file \u201C%1\u201D is too large to be read."),
                      QStringLiteral("An RTF file of at most %1 MB becomes card text.")
                          .arg(CardTextFiles::MaxFileSize / 1'000'000));
    QFile file;
    if (!RegularFile::openForReading(file, path)) {
        if (!info.exists())
            return refuse(QStringLiteral("The file \u201C%1\u201D could not be read."),
                          QStringLiteral("It is no longer there."));
        return refuse(QStringLiteral("The file \u201C%1\u201D could not be read."),
                      QStringLiteral("The system would not open it for reading; you may not have permission to "
                                     "read it."));
    }
    std::optional<StyledText> text = RtfReader::read(file, landing, maxLength, failure, &cost);
    if (*failure == RtfReader::Failure::Unreadable)
        return refuse(QStringLiteral("The file \u201C%1\u201D could not be read."),
                      QStringLiteral("Reading it failed: %1.").arg(file.errorString()));
    if (*failure == RtfReader::Failure::NotRtf)
        return refuse(QStringLiteral("The file \u201C%1\u201D is not an RTF file."),
                      QStringLiteral("Its content does not begin as RTF does; only RTF files become card text."));
    // TooLong and TooMuchWork are left in *failure without a refusal text, because they end the
    // whole list and read() answers for them.
    return text;
}

// With several files the sum of their work is the cause, so no single one is named.
ProblemReport tooMuchWork(const QStringList& paths)
{
    if (paths.size() == 1)
        return {QStringLiteral("The file \u201C%1\u201D would take too long to read.").arg(QFileInfo(paths[0]).fileName()),
                QStringLiteral("It holds more RTF commands than can be read in a few seconds.")};
    return {QStringLiteral("The files would take too long to read."),
            QStringLiteral("Together they hold more than can be read in a few seconds. Drop or paste fewer at "
                           "once.")};
}

}  // namespace

CardTextFiles::Read CardTextFiles::read(const QMimeData& data, const StyledTextStyle& landing, qsizetype maxLength)
{
    Read read;
    bool more = false;
    const QStringList paths = DroppedFiles::of(data, MaxFiles, &more);
    if (more) {
        read.refused = {QStringLiteral("The files could not be read into the card text."),
                        QStringLiteral("A drop or a paste reads at most %1 files at once; this one names more.")
                            .arg(MaxFiles)};
        return read;
    }
    RtfCost cost;
    RefusedFiles refused(QStringLiteral("read into the card text"));
    // Nothing of a list refused as a whole is taken.
    const auto none = [&read] {
        // Only the texts go; refused or tooLong, set just before, stays and tells the caller why
        // nothing came.
        read.texts.clear();
        return read;
    };
    for (const QString& path : paths) {
        // Counted before the suffix is looked at, so that names refused without being opened use
        // up budget too.
        cost.addFile();
        RtfReader::Failure failure = RtfReader::Failure::None;
        ProblemReport refusal;
        std::optional<StyledText> text;
        if (cost.readingWithinBudget())
            text = readFile(path, landing, maxLength, cost, &failure, &refusal);
        // Asked again because reading may have spent what was left; a text that came through whole
        // is then dropped with the rest.
        if (!cost.readingWithinBudget() || failure == RtfReader::Failure::TooMuchWork) {
            read.refused = tooMuchWork(paths);
            return none();
        }
        if (failure == RtfReader::Failure::TooLong) {
            read.tooLong = true;
            return none();
        }
        if (text) {
            // The next file gets what this one leaves: of 100 characters, a text of 60 leaves 40.
            // This must come before the move below, which takes the text's content away.
            maxLength -= length(*text);
            read.texts.append(std::move(*text));
        } else {
            refused.add(QFileInfo(path).fileName(), refusal);
        }
    }
    read.refused = refused.report(paths.size());
    return read;
}
