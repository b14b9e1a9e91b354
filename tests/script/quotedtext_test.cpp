/*
 * Checks how searches treat text inside double quotes, first directly and then through the whole
 * compiler. The direct cases call the QuotedText functions on short lines. The table cases put a
 * line into a card script, compile it with ProjectCompiler, write the resulting CompiledTables to
 * a stream and compare the SHA-1 of those bytes with a stored value. Such a value covers the whole
 * written section, so it also depends on the two DIM lines placed before each tested line.
 */
#include "framework/files/binarystream.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "script/tables/compiledtables.h"
#include "script/tables/compiledtableswriter.h"
#include "script/text/quotedtext.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

// A doubled quote inside a literal does not end it. In "a"" = ""b" = c the literal runs from 0 to
// 10, so the = at 5 is passed over and the one at 12 is found.
TEST(QuotedTextTest, SearchesPassOverLiterals)
{
    const struct {
        const char* text;
        const char* needle;
        // Lets a search start past an earlier match: in x = "=" = y, starting at 3 skips the = at
        // 2, the quoted one at 5 is passed over, and 8 is the answer.
        qsizetype from;
        qsizetype index;
        // Differs from index only where the needle's case does not match the line, as with " THEN
        // " against a lower-case then; -1 means not found.
        qsizetype indexIgnoringCase;
    } cases[] = {
        {"a$ = \"<\"", "<", 0, -1, -1},
        {"a$ = \"<\"", "=", 0, 3, 3},
        {"INSTR(s$, \"<\") > 0", ">", 0, 15, 15},
        {"a$ = \"go then on\" THEN x", " THEN ", 0, 17, 17},
        {"a$ = \"go then on\" then x", " THEN ", 0, -1, 17},
        {"1 TO LEN(\"count to ten\")", " to ", 0, -1, 1},
        {"\"a\"\" = \"\"b\" = c", "=", 0, 12, 12},
        {"x = \"=\" = y", "=", 3, 8, 8},
        {"no quotes = here", "=", 0, 10, 10},
        // An unclosed literal leaves the quotes unread.
        {"a$ = \"\"\" THEN x", " THEN ", 0, 8, 8},
        {"\"<", "<", 0, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QuotedText::indexOutside(c.text, c.needle, c.from), c.index) << c.text;
        EXPECT_EQ(QuotedText::indexOutsideIgnoringCase(c.text, c.needle, c.from), c.indexIgnoringCase) << c.text;
    }
}

// The opening quote must pair with the very last one. "y"" OR ""z" is one literal because its
// inner quotes are doubled, while "y" OR "z" is two literals with an operator between them. Three
// quotes in a row also count as one literal, but a lone quote does not.
TEST(QuotedTextTest, OneLiteralEndsOnlyAtItsLastQuote)
{
    for (const char* text : {"\"\"", "\"a\"", "\"say \"\"hi\"\"\"", "\"\"\"\"", "\"\"\"", "\"y\"\" OR \"\"z\""})
        EXPECT_TRUE(QuotedText::isOneLiteral(text)) << text;
    for (const char* text : {"\"", "\"a\" \"b\"", "\"y\" OR \"z\"", "\"a\"+\"b\"", "a\"b\"", "\"a"})
        EXPECT_FALSE(QuotedText::isOneLiteral(text)) << text;
}

// The tables section that a game's data file holds for a card whose Open
// Card script declares w$ and v and then holds the line.
QByteArray writtenTablesHash(const char* line)
{
    Project project;
    project.Cards.append(std::make_shared<QVCard>());
    project.Cards[1]->Scripts[0] = "DIM w$(5)\rDIM v(5)\r" + QByteArray(line);
    CompiledTables tables;
    ProjectCompiler compiler;
    CompileProgress noProgress;
    const CompileOutcome outcome = compiler.CompileScripts(project, tables, CompileOptions{}, noProgress);
    // ASSERT macros cannot be used in a function that returns a value, so a failed compile is
    // recorded here and the hash is still computed.
    EXPECT_TRUE(outcome.compiled) << line << ": "
                                  << (outcome.stopError ? outcome.stopError->explanation.toStdString() : "");
    BinaryStream stream;
    EXPECT_TRUE(CompiledTablesWriter::Write(stream, tables).ok());
    // toHex gives lower-case digits, so the expected hashes have to be written in lower case too.
    return QCryptographicHash::hash(stream.data(), QCryptographicHash::Sha1).toHex();
}

// Lines with literals that compiled before quoted text was passed over by
// every search: each writes the tables it wrote then, byte for byte (the
// hashes were taken from that compile).
TEST(QuotedTextTest, LinesThatCompiledBeforeWriteTheSameTables)
{
    // The lines assigning three and four quotes to q$ share one hash: both spellings must compile
    // to identical tables. Multi-line entries use \r between script lines, as the DIM prefix does.
    const struct {
        const char* line;
        const char* hash;
    } cases[] = {
        {"IF x >= 3 THEN LET y = x * 2",
         "aac6c8e92d4f0c56d89ff3f55719a367b75142f8"},
        {"LET s$ = \"a\" + b$ + \"c = d\"",
         "72b9a58f2490154b54c63adb92e83d80bfef130b"},
        {"LET s$ += \"x <> y\"",
         "b876f242cda8fad0f50ed0a4cb1af5102867a0c6"},
        {"LET t$ = \"say \"\"hi\"\" then go to bed\"",
         "2cb729b9da244f464e3f26d42bfcafe4e9a6d9ef"},
        {"LET q$ = \"\"\"\"",
         "049dc708fedd3272e86ad578beb1d7230010c879"},
        {"LET q$ = \"\"\"",
         "049dc708fedd3272e86ad578beb1d7230010c879"},
        {"LET n = LEN(\"a = b\") + 1",
         "72cc48dc4172c9b40ee996036ddeab4941257f4c"},
        {"LET v(LEN(\"ab\")) = INSTR(a$, \"x\")",
         "5ba3e09d8b41d77ac6687d1b16148d7688b869c3"},
        {"LET w$(2) = \"k\" + w$(1)",
         "b8283bcf5e5ed86300ad2f97ab8c8c9f07b3cb62"},
        {"IF a$ = \"x\" THEN\r  BEEP\rEND IF",
         "3069af0357e5c76a6b1fc797bc641ea3d943de69"},
        {"IF a$ <> \"yes\" THEN BEEP",
         "60d345d58ea33fe50bc7529f80de04f5c7687675"},
        {"IF a$ = \"\"\" THEN\r  BEEP\rEND IF",
         "4ef5ab8907b2acd83a6954ccb43dc81837cf1178"},
        {"IF a$ = \"\"\" THEN BEEP",
         "6e815c24a7f3cfe707c697ea2e42154afedf04e9"},
        {"IF INSTR(a$, \"(\") = 2 THEN LET hit = 1",
         "3ff7624544da44256c0374735166fbb0eaa4c62d"},
        {"IF a$ = \"rock OR paper\" THEN LET r$ = \"then\"",
         "cc3ad3a46107f30da44b7880a7318359095edf1f"},
        {"IF x = 1 THEN PRINT \"a then b\"",
         "e5ff955cc8df7a4bee000cd7f52c7d9ea57f8fee"},
        {"IF x = 1 THEN LET r$ = \"to = <\" ' a remark = \">\"",
         "97c0576db0229d8db2f85e0017376c24a7d2f840"},
        {"IF MID$(a$, 1, 1) = \"a\" THEN LET b$ = \"c\" + d$",
         "587ac0a868621e14210c346a995ac575a27d0f8b"},
        {"IF a$ = \"x\" THEN IF b$ = \"y\" THEN LET c$ = \"z\"",
         "0c4b94d1abe8805ac4784e0925cf1dd9c0e68cac"},
        {"FOR i = 1 TO LEN(\"abc\")\r  PRINT \"i\"\rNEXT",
         "2095fcb41a99338765403bbb0c752753ec2fa4a8"},
        {"FOR i = LEN(\"ab\") to 5\rNEXT",
         "b7ea74ff6baafffdd1e109b46ea56a61ff69959f"},
        {"SELECT CASE a$\rCASE \"<\"\r  BEEP\rCASE \"a = b\"\rEND SELECT",
         "fc1c0718cba09b0435fd551478293bd82a6b5ae9"},
        {"APPENDARRAY w$, \"a = b\"",
         "c7e196c652fa4ccccf03e2e93cd4a14fee75ff1a"},
        {"PRINT \"x\" + UPPERCASE$(\"then\")",
         "0d3d536986d3199bfb2c2b1328ad950ce95673b3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writtenTablesHash(c.line), c.hash) << c.line;
}

} // namespace
