/*
 * Compiles the code found in the shipped reference texts and reports what the compiler rejects.
 * Entries pass through exampleBlocks to yield their example text, the introduction's HTML passes
 * through introductionCode to yield its spans, and both end in ExampleGame, which puts the code
 * into a fresh one-card project and runs ProjectCompiler on it. A nullopt result means success,
 * and a string carries the errors. The last two tests send hand-written entries and spans down the
 * same path, so a helper that accepted everything would show up.
 */
#include "model/project/project.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "script/tables/compiledtables.h"
#include "script/text/completionlist.h"
#include "script/text/eventvocabulary.h"
#include "script/words/commandwords.h"
#include "scripteditor/referencetexts.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The reference's code compiled as the project compiler compiles a game's
// scripts, in a small game: one card, and the three methods the introduction
// calls. An example block is a whole script; a monospace span of the
// introduction is a statement when it starts with a statement word or a
// method's name, and otherwise a value, compiled as what a LET stores.
class ExampleGame {
public:
    ExampleGame()
    {
        // The return type decides how a method may be called: ShowScore is a statement, while
        // HowFar and Fact are usable in expressions.
        addMethod("ShowScore", QVMethod::ReturnNone, "score, name$", "PRINT name$ + \": \" + STR$(score)");
        addMethod("HowFar", QVMethod::ReturnNumber, "a, b", "RETURN ABS(a - b)");
        // Script lines are separated by \r, so this is a two-line script. It calls itself until n
        // is below 2: Fact(3) is 3 * 2 * 1.
        addMethod("Fact", QVMethod::ReturnNumber, "n", "IF n < 2 THEN RETURN 1\rRETURN n * Fact(n - 1)");
        CompletionList list;
        list.GenerateAutoCompleteChoices({});
        // These choices supply the language's own statement words; the loop after this one adds
        // ShowScore. HowFar and Fact stay out, so a span that starts with either is compiled as a
        // value.
        for (const QByteArray& word : list.AutocompleteChoices())
            statementWords_.append(QString::fromLatin1(word));
        for (const QVMethodPtr& method : methods_) {
            if (method->ReturnType == QVMethod::ReturnNone)
                statementWords_.append(QString::fromLatin1(method->Name));
        }
    }

    // Nothing when the script compiles as the card's Open Card script or,
    // for drawing, as its Paint script; else the compiler's errors.
    std::optional<QString> scriptError(const QString& script) const
    {
        // Looked up on the first call and kept, because the number is the same for each script.
        static const int paintEvent = EventVocabulary::EventNameToNum("Paint", false);
        QString errors;
        // One event has to accept the whole script. DRAWRECT followed by PRINT fails, because
        // neither event takes both, and the first event that compiles ends the loop.
        for (int event : {0, paintEvent}) {
            const std::optional<QString> error = compile(script, event);
            if (!error)
                return std::nullopt;
            // Both attempts are kept in the message, since it is not known which event the script
            // was meant for.
            errors += (errors.isEmpty() ? QString() : QStringLiteral(" / ")) + *error;
        }
        return errors;
    }

    // Nothing when the span compiles in the role its first word gives it; else the errors.
    std::optional<QString> spanError(const QString& span) const
    {
        // Cuts at the first blank and then at the first parenthesis: "HowFar(1, 2)" becomes
        // "HowFar(1," and then "HowFar". A choice of several words, such as END IF, therefore
        // never matches here.
        const QString word = span.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0);
        if (statementWords_.contains(word, Qt::CaseInsensitive))
            return scriptError(span);
        // A value is either a number or a text, and the variable's name must agree with it. The
        // number is tried first; "Ann" + "Lee" fails here and passes with value$ below.
        const std::optional<QString> asNumber = scriptError(QStringLiteral("LET value = ") + span);
        if (!asNumber)
            return std::nullopt;
        const std::optional<QString> asText = scriptError(QStringLiteral("LET value$ = ") + span);
        return asText ? std::optional<QString>(*asNumber + QStringLiteral(" / ") + *asText) : std::nullopt;
    }

private:
    void addMethod(const char* name, uint8_t returnType, const char* parameters, const char* script)
    {
        auto method = std::make_shared<QVMethod>();
        method->Name = name;
        method->ReturnType = returnType;
        method->Parameters = parameters;
        method->Script = script;
        methods_.append(method);
    }

    // Compiles the script under one event number. The project and tables are built anew for each
    // call, so no result of an earlier script can affect this one.
    std::optional<QString> compile(const QString& script, int event) const
    {
        Project project;
        project.Settings.numcards = 1;
        project.Settings.begincard = 1;
        auto card = std::make_shared<QVCard>();
        // The reference texts separate lines with \n, whereas scripts use \r.
        card->Scripts[event] = script.toUtf8().replace('\n', '\r');
        project.Cards.append(card);
        // The compiler gets copies, which keeps the shared methods unchanged from one call to the
        // next.
        for (const QVMethodPtr& method : methods_)
            project.Methods.append(std::make_shared<QVMethod>(*method));
        CompiledTables tables;
        CompileProgress noProgress;
        ProjectCompiler compiler;
        const CompileOutcome outcome = compiler.CompileScripts(project, tables, {}, noProgress);
        if (outcome.compiled)
            return std::nullopt;
        // A compilation can fail without naming an error; it must still return a string, or the
        // caller would take it for a success.
        if (!outcome.stopError)
            return QStringLiteral("not compiled");
        return QString::fromUtf8(outcome.stopError->explanation + " in: " + outcome.stopError->sourceLine);
    }

    // Filled by the constructor and only read afterwards.
    QList<QVMethodPtr> methods_;
    QStringList statementWords_;
};

// Each entry's example block, by the entry's name.
QList<std::pair<QString, QString>> exampleBlocks(const QList<ReferenceTexts::Record>& records)
{
    QList<std::pair<QString, QString>> blocks;
    for (const ReferenceTexts::Record& record : records) {
        // The introduction is not an entry and has its code checked span by span instead.
        if (record.number == ReferenceTexts::IntroductionNumber)
            continue;
        const QStringList lines = record.text.split(QLatin1Char('\n'));
        const qsizetype start = lines.indexOf(QStringLiteral("<examples>"));
        const qsizetype end = lines.indexOf(QStringLiteral("</examples>"));
        blocks.append({record.name, start >= 0 && end > start ? lines.mid(start + 1, end - start - 1).join(u'\n') : QString()});
    }
    return blocks;
}

// The code the introduction shows in its fixed-width font.
QStringList introductionCode(const QString& html)
{
    // The lazy (.*?) stops at the nearest closing tag; a greedy match would join two spans on one
    // line into a single piece.
    static const QRegularExpression span(QStringLiteral("<span style=\"font-family:monospace;\">(.*?)</span>"));
    QStringList code;
    for (const QRegularExpressionMatch& match : span.globalMatch(html)) {
        QString text = match.captured(1);
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        // The ampersand is decoded last. Done earlier, "&amp;lt;" would turn into "&lt;" and then
        // wrongly into "<".
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        code.append(text);
    }
    return code;
}

// The entries whose example block is empty or does not compile, with why.
QStringList uncompiledExamples(const ExampleGame& game, const QList<ReferenceTexts::Record>& records)
{
    QStringList failures;
    for (const auto& [name, block] : exampleBlocks(records)) {
        // An empty block is a failure by itself and is never handed to the compiler.
        const std::optional<QString> error = block.isEmpty() ? QStringLiteral("no examples") : game.scriptError(block);
        if (error)
            failures.append(name + QStringLiteral(": ") + *error);
    }
    return failures;
}

// The one game the tests share, built on first use and constant from then on.
const ExampleGame& game()
{
    static const ExampleGame instance;
    return instance;
}

TEST(ShippedReferenceTexts, EveryExampleCompiles)
{
    // Failures are gathered first, so a single run names each broken entry.
    const QStringList failures = uncompiledExamples(game(), ReferenceTexts::shipped().records());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'\n').toStdString();
}

TEST(ShippedReferenceTexts, EveryPieceOfCodeInTheIntroductionCompiles)
{
    const QStringList code = introductionCode(*ReferenceTexts::shipped().Text(ReferenceTexts::IntroductionNumber));
    // Without a minimum, a change of the span's styling would leave the list empty and the loop
    // below would pass without checking anything.
    ASSERT_GE(code.size(), 5);
    for (const QString& piece : code) {
        const std::optional<QString> error = game().spanError(piece);
        EXPECT_FALSE(error) << piece.toStdString() << ": " << error.value_or(QString()).toStdString();
    }
}

// A complete entry around the given examples. Its number must differ from the introduction's, or
// exampleBlocks would skip it.
ReferenceTexts::Record entryWithExamples(const char* examples)
{
    return {128, QStringLiteral("Sprites:MOVESPRITE command"),
            QStringLiteral("MOVESPRITE\nsprite, x, y\n\n<explanation>\nMoves.\n</explanation>\n<examples>\n%1\n"
                           "</examples>\n<related>\nSprites:PUSHSPRITE command\n</related>")
                .arg(QString::fromUtf8(examples))};
}

TEST(ReferenceExamples, AWrongWordOrArgumentCountOrAnOpenBlockFailsTheEntry)
{
    // The last case puts one blank line between the markers, which joins to an empty string and so
    // counts as no examples.
    const char* broken[] = {
        "MOVESPRTE 1, 0, 0",                       // misnamed command
        "LET x = SPRITEXX(1)",                     // misnamed function
        "PUSHBUTTON 1, 2",                         // one argument too many
        "MOVESPRITE 1, 0",                         // one argument too few
        "LET n = MID$(\"abc\")",                   // a function short of arguments
        "ShowScore 10",                            // a method short of arguments
        "HowFar 1, 2",                           // a method that gives a value, as a statement
        "FOR i = 1 TO 3\n   BEEP",                 // a block never closed
        "DRAWRECT 1, 2, 3, 4\nPRINT \"drawn\"",    // drawing and printing in one script
        "",                                        // nothing to show
    };
    for (const char* examples : broken)
        EXPECT_EQ(uncompiledExamples(game(), {entryWithExamples(examples)}).size(), 1) << examples;
    // Correct counterparts of broken cases above, showing that those fail for their mistake and
    // not because the word itself is unknown to the game.
    for (const char* examples : {"MOVESPRITE 1, 0, 0", "ShowScore 10, \"Ann\"", "LET d = HowFar(1, 2)",
                                 "FILLRECT 1, 2, 3, 4", "IF x = 1 THEN\n   BEEP\nEND IF"})
        EXPECT_TRUE(uncompiledExamples(game(), {entryWithExamples(examples)}).isEmpty()) << examples;
}

TEST(ReferenceExamples, TheIntroductionsCodeIsAStatementWhenItStartsWithAStatementWordElseAValue)
{
    // Checks both the decoding of &quot; and that two spans in one paragraph stay apart.
    EXPECT_EQ(introductionCode(QStringLiteral("<p>a <span style=\"font-family:monospace;\">PRINT &quot;x&quot;</span> b "
                                              "<span style=\"font-family:monospace;\">2 + 3</span></p>")),
              (QStringList{QStringLiteral("PRINT \"x\""), QStringLiteral("2 + 3")}));
    EXPECT_FALSE(game().spanError(QStringLiteral("MOVESPRITE 1, 100, 80")));
    EXPECT_FALSE(game().spanError(QStringLiteral("2 + (3 * 4)")));
    EXPECT_FALSE(game().spanError(QStringLiteral("\"Ann\" + \"Lee\"")));
    EXPECT_FALSE(game().spanError(QStringLiteral("HowFar(1, 2)")));
    EXPECT_TRUE(game().spanError(QStringLiteral("MOVESPRITE 1, 100")).has_value());
    EXPECT_TRUE(game().spanError(QStringLiteral("2 + ")).has_value());
    // ShowScore is a statement word even with a parenthesis behind it, so this is compiled as a
    // statement and lacks its second argument.
    EXPECT_TRUE(game().spanError(QStringLiteral("ShowScore(1)")).has_value());
}

} // namespace
