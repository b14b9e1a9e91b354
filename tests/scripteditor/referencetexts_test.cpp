/*
 * Holds the shipped reference texts against the language they describe, and checks the reader that
 * splits source text into numbered records. vocabulary() gathers the words from the script tables
 * by kind, and entries() gives the records without the introduction. The tests take each record's
 * name apart as topic, word and kind, and compare names without regard to case. The last test
 * gives the reader small texts of its own and does not depend on the shipped ones.
 */
#include "script/words/commandwords.h"
#include "script/text/completionlist.h"
#include "script/text/eventvocabulary.h"
#include "script/words/numberfunctions.h"
#include "script/words/stringfunctions.h"
#include "scripteditor/helpeditfield.h"
#include "scripteditor/reference.h"
#include "scripteditor/referencetexts.h"
#include "support/scripteddialogs.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The words an author writes, by the kind of entry that describes them.
// LETS, LETN and NOOP are the compiled forms of LET and of nothing; authors
// never write them.
QHash<QString, QSet<QString>> vocabulary()
{
    // The keys are the same words that end an entry's name, which lets the tests look a kind up
    // directly. Sets merge a word that several tables list.
    QHash<QString, QSet<QString>> words;
    const QSet<QByteArray> compiledOnly{"LETS", "LETN", "NOOP"};
    for (const QByteArray& word : CommandWords::Words()) {
        if (!compiledOnly.contains(word))
            words[QStringLiteral("command")].insert(QString::fromLatin1(word));
    }
    CompletionList list;
    list.GenerateAutoCompleteChoices({});
    for (const QByteArray& word : list.AutocompleteChoices()) {
        // The completion list mixes commands with other statement words. A negative number means
        // the word is no command; without this check commands would need a second entry as
        // statements.
        if (CommandWords::CommandToNum(word) < 0)
            words[QStringLiteral("statement")].insert(QString::fromLatin1(word));
    }
    // Functions of all four lists share one kind, whatever they take or return.
    for (const QList<QByteArray>& names : {NumberFunctions::NamesWithoutParams(), NumberFunctions::NamesWithParams(),
                                           StringFunctions::NamesWithoutParams(), StringFunctions::NamesWithParams()}) {
        for (const QByteArray& name : names)
            words[QStringLiteral("function")].insert(QString::fromLatin1(name));
    }
    for (int number = 0; number < EventVocabulary::GlobalEventCount; ++number) {
        // The same number can name one event as global and another as not global, so both are
        // asked for. An empty name means there is none and is skipped.
        for (bool global : {false, true}) {
            const QByteArray name = EventVocabulary::EventNumToName(number, global);
            if (!name.isEmpty())
                words[QStringLiteral("event")].insert(QString::fromLatin1(name));
        }
    }
    return words;
}

// The shipped records without the introduction, whose name does not follow the pattern of the
// entries.
const QList<ReferenceTexts::Record> entries()
{
    QList<ReferenceTexts::Record> found;
    for (const ReferenceTexts::Record& record : ReferenceTexts::shipped().records()) {
        if (record.number != ReferenceTexts::IntroductionNumber)
            found.append(record);
    }
    return found;
}

// The part after the topic: "Cards:Open Card event" gives "Open Card event".
QString itemOf(const QString& name)
{
    return name.section(QLatin1Char(':'), 1, 1);
}

// The lines between two markers of an entry.
QStringList section(const QString& text, const QString& open, const QString& close)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A marker counts only when it fills its line. If one is absent or they are out of order, the
    // result is empty, just as when nothing stands between them.
    const qsizetype start = lines.indexOf(open);
    const qsizetype end = lines.indexOf(close);
    return start >= 0 && end > start ? lines.mid(start + 1, end - start - 1) : QStringList();
}

// The first loop finds entries that describe no known word, the second finds words with no entry
// or with several.
TEST(ShippedReferenceTexts, EveryWordOfTheLanguageHasExactlyOneEntryAndNothingElseHasOne)
{
    QHash<QString, QSet<QString>> words = vocabulary();
    // Stops at once if the command table is nearly empty, instead of failing entry by entry below.
    ASSERT_GT(words.value(QStringLiteral("command")).size(), 80);
    QHash<QString, int> entriesPerWord;
    for (const ReferenceTexts::Record& record : entries()) {
        const QString item = itemOf(record.name);
        // The kind is the last word, because the word described may contain blanks. "Open Card
        // event" has 15 characters and "event" 5, so left(9) gives "Open Card".
        const QString kind = item.section(QLatin1Char(' '), -1);
        const QString word = item.left(item.size() - kind.size() - 1);
        const QSet<QString> known = words.value(kind);
        const bool inLanguage = std::any_of(known.begin(), known.end(), [&](const QString& w) {
            return w.compare(word, Qt::CaseInsensitive) == 0;
        });
        EXPECT_TRUE(inLanguage) << record.name.toStdString() << " describes no word of the language";
        // The kind is part of the key, so a word may have one entry as a command and another as a
        // function, for example.
        ++entriesPerWord[kind + QLatin1Char(' ') + word.toUpper()];
    }
    for (auto kind = words.cbegin(); kind != words.cend(); ++kind) {
        for (const QString& word : kind.value())
            EXPECT_EQ(entriesPerWord.value(kind.key() + QLatin1Char(' ') + word.toUpper()), 1)
                << kind.key().toStdString() << " " << word.toStdString();
    }
}

TEST(ShippedReferenceTexts, EntriesStandUnderTheTopicsWithUniqueNumbersAboveTheIntroduction)
{
    // An assertion, because the next line dereferences the result.
    ASSERT_TRUE(ReferenceTexts::shipped().Text(ReferenceTexts::IntroductionNumber).has_value());
    EXPECT_FALSE(ReferenceTexts::shipped().Text(ReferenceTexts::IntroductionNumber)->isEmpty());
    QSet<int> numbers;
    QSet<QString> names;
    QSet<QString> topicsUsed;
    for (const ReferenceTexts::Record& record : entries()) {
        EXPECT_GT(record.number, ReferenceTexts::IntroductionNumber);
        EXPECT_FALSE(numbers.contains(record.number));
        numbers.insert(record.number);
        EXPECT_FALSE(names.contains(record.name.toUpper())) << record.name.toStdString();
        names.insert(record.name.toUpper());
        // With exactly one colon, the topic and the item can be split in only one way.
        EXPECT_EQ(record.name.count(QLatin1Char(':')), 1) << record.name.toStdString();
        const QString topic = record.name.section(QLatin1Char(':'), 0, 0);
        EXPECT_TRUE(Reference::Topics().contains(topic)) << record.name.toStdString();
        topicsUsed.insert(topic);
    }
    // Each topic used was found among the known ones, so equal counts mean that no topic is
    // without entries.
    EXPECT_EQ(topicsUsed.size(), Reference::Topics().size());
}

TEST(ShippedReferenceTexts, EveryRelatedItemLeadsToAnEntry)
{
    // All names are collected before any link is checked, since an entry may refer to one that
    // comes later.
    QSet<QString> names;
    for (const ReferenceTexts::Record& record : entries())
        names.insert(record.name.toUpper());
    for (const ReferenceTexts::Record& record : entries()) {
        const QStringList related = section(record.text, QStringLiteral("<related>"), QStringLiteral("</related>"));
        EXPECT_FALSE(related.isEmpty()) << record.name.toStdString();
        for (const QString& line : related) {
            const QStringList fields = line.split(QStringLiteral(", "));
            // A related line is either the entry's name itself or a list of fields with the name
            // third: "a, b, Cards:GOTOCARD command" leads to the GOTOCARD entry.
            const QString target = fields.size() > 2 ? fields[2] : line;
            EXPECT_TRUE(names.contains(target.toUpper())) << record.name.toStdString() << " -> " << line.toStdString();
        }
    }
}

TEST(ShippedReferenceTexts, EveryEntryRendersWithoutAMarkupError)
{
    // Clears texts left by earlier tests, so what is found at the end comes from these entries.
    ScriptedDialogs::instance().reset();
    HelpEditField view;
    for (const ReferenceTexts::Record& record : entries()) {
        view.LoadFromString(record.text);
        EXPECT_FALSE(view.supress) << record.name.toStdString();
        // Shows that the related section was really rendered, which the absence of an error alone
        // would not prove.
        EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("Related Items"))) << record.name.toStdString();
    }
    EXPECT_TRUE(ScriptedDialogs::instance().texts().isEmpty()) << ScriptedDialogs::instance().texts().join(u'|').toStdString();
}

TEST(ReferenceTextsReader, SplitsRecordsAtTheirHeadersAndNumbersThemInOrder)
{
    // The input covers text before the first header, blank lines at the end of a record, a blank
    // after a header's name and a header with no body.
    const ReferenceTexts texts = ReferenceTexts::parse(
        {QStringLiteral("ignored before the first\n@@ Numbers:ROUND function\nROUND\n(number)\n\n\n"),
         QStringLiteral("@@ Cards:GOTOCARD command \nGOTOCARD\n@@ Cards:Open Card event\n")});
    ASSERT_EQ(texts.Count(), 3);
    EXPECT_EQ(texts.at(0).number, 128);
    EXPECT_EQ(texts.at(0).name, QStringLiteral("Numbers:ROUND function"));
    EXPECT_EQ(texts.at(0).text, QStringLiteral("ROUND\n(number)"));
    EXPECT_EQ(texts.at(1).name, QStringLiteral("Cards:GOTOCARD command"));
    EXPECT_EQ(texts.at(1).text, QStringLiteral("GOTOCARD"));
    // Numbering runs on across the source texts: the first holds 128, the second 129 and 130.
    EXPECT_EQ(texts.at(2).number, 130);
    EXPECT_EQ(texts.at(2).text, QString());
    // Text looks a record up by its number, at by its position, so 129 and position 1 are the same
    // record.
    EXPECT_EQ(texts.Text(129), QStringLiteral("GOTOCARD"));
    EXPECT_FALSE(texts.Text(127).has_value());
}

} // namespace
