/*
 * Tests the rewriting of old command and function names into current ones. FixOldCommands returns
 * the whole text and sets a flag if it changed something; each line is judged by itself. Command
 * words are matched at the start of a line after its indentation, function names anywhere in it.
 */
#include "script/text/oldsyntaxconverter.h"

#include "separatortext.h"

#include <gtest/gtest.h>

TEST(OldSyntaxConverterTest, ConvertedLines)
{
    // The button commands also gain an argument: HIDEBUTTON 3 becomes SETBUTTONVISIBLE 3, FALSE,
    // with the new value placed before a trailing comment. Function names are replaced as plain
    // text, even inside quotes and comments. A replacement is not scanned again, so
    // ISISSOUNDPLAYING( loses only one IS.
    const struct { const char* line; const char* result; } cases[] = {
        {"PLAY \"ding\"", "PLAYSOUND \"ding\""},
        {"play 1", "PLAYSOUND 1"},
        {"  \tINITSOCKET 1", "  \tCREATESOCKET 1"},
        {"SockConnect 1, \"host\", 80", "CONNECTSOCKET 1, \"host\", 80"},
        {"SOCKSENDCMD 1, \"a\", \"b\"", "SOCKETSENDCMD 1, \"a\", \"b\""},
        {"SOCKCLOSE 1", "CLOSESOCKET 1"},
        {"KILLSOCK 1", "KILLSOCKET 1"},
        {"INITSPRITE 1, \"s\"", "CREATESPRITE 1, \"s\""},
        {"REINITSPRITE 1, \"s\"", "RECREATESPRITE 1, \"s\""},
        {"SETSCALE 1, 2", "SCALESPRITE 1, 2"},
        {"FILEOUT 1, \"f\"", "OPENOUTFILE 1, \"f\""},
        {"FILEOUTCLOSE 1", "CLOSEOUTFILE 1"},
        {"FILEIN 1, \"f\"", "OPENINFILE 1, \"f\""},
        {"FILEINCLOSE 1", "CLOSEINFILE 1"},
        {"FILEDELETE \"f\"", "DELETEFILE \"f\""},
        {"TITLEWINDOW \"t\"", "SETWINDOWTITLE \"t\""},
        {"SETMOVIE 1, \"m\", 0, 0, 0", "LOADMOVIE 1, \"m\", 0, 0, 0"},
        {"STOPALERT \"x\"", "CAUTIONALERT \"x\""},
        {"FILEIN", "OPENINFILE"},
        {"STOP TIMER", "STOPTIMER"},
        {"  stop timer ' halt", "  STOPTIMER ' halt"},
        {"PAUSE Timer now", "PAUSETIMER now"},
        {"RESUME TIMER", "RESUMETIMER"},
        {"HIDEBUTTON 3 ' hide it", "SETBUTTONVISIBLE 3, FALSE ' hide it"},
        {"HIDEBUTTON", "SETBUTTONVISIBLE , FALSE"},
        {"showbutton   2", "SETBUTTONVISIBLE 2, TRUE"},
        {"\tENABLEBUTTON N", "\tSETBUTTONENABLED N, TRUE"},
        {"DISABLEBUTTON B(1, 2)", "SETBUTTONENABLED B(1, 2), FALSE"},
        {"HIDEBUTTON 1 , 2 ' c", "SETBUTTONVISIBLE 1 , 2, FALSE ' c"},
        {"X = ISSOUNDPLAYING(1) + isSpriteValid(2)", "X = SOUNDPLAYING(1) + SPRITEVALID(2)"},
        {"PRINT \"ISSPRITEVALID(\"", "PRINT \"SPRITEVALID(\""},
        {"A$ = SOCKLISTEN$(1, 2) ' SOCKLISTEN$(", "A$ = SOCKETLISTEN$(1, 2) ' SOCKETLISTEN$("},
        {"LET X = ISISSOUNDPLAYING(1)", "LET X = ISSOUNDPLAYING(1)"},
        {"X = IsSoundPlaying(1) + ISSOUNDPLAYING(2) * issoundplaying(3)",
         "X = SOUNDPLAYING(1) + SOUNDPLAYING(2) * SOUNDPLAYING(3)"},
    };
    for (const auto& c : cases) {
        bool converted = false;
        EXPECT_EQ(OldSyntaxConverter::FixOldCommands(c.line, converted), QByteArray(c.result)) << c.line;
        EXPECT_TRUE(converted) << c.line;
    }
}

TEST(OldSyntaxConverterTest, LinesLeftAlone)
{
    // A command must be a whole word followed by a space or the end: PLAYER and PLAY with a tab
    // stay, and so does STOP with two spaces before TIMER. The RESUME line keeps even the old
    // function name in its comment.
    for (const char* line : {"PLAYSOUND 1", "PLAYER 1", "STOP", "STOP SOUND", "STOP  TIMER", "PAUSE",
                             "RESUME X ' ISSOUNDPLAYING(", "PLAY\tX", "BEEP", ""}) {
        bool converted = false;
        EXPECT_EQ(OldSyntaxConverter::FixOldCommands(line, converted), QByteArray(line)) << line;
        EXPECT_FALSE(converted) << line;
    }
}

TEST(OldSyntaxConverterTest, ScriptWithoutOldWordsIsByteIdentical)
{
    // Indentation, trailing spaces, blank lines and the bytes of non-ASCII text must all survive.
    const QByteArray script = withSeparators(
        "' intro<CR>  LET X = 5  <CR><CR>\tIF X THEN\nBEEP<CR>PRINT \"é<NBSP>\"<CR>STOP<CR>");
    bool converted = false;
    EXPECT_EQ(OldSyntaxConverter::FixOldCommands(script, converted), script);
    EXPECT_FALSE(converted);
}

TEST(OldSyntaxConverterTest, WorksLineByLineAndNeverClearsTheFlag)
{
    // The flag goes in as true and must stay so for a line that needs no change. One flag can thus
    // gather the result of several calls.
    bool converted = true;
    EXPECT_EQ(OldSyntaxConverter::FixOldCommands("BEEP", converted), QByteArray("BEEP"));
    EXPECT_TRUE(converted);

    converted = false;
    // Only the carriage return ends a line. PLAY 2 follows a line feed, so it is still inside the
    // line of PLAY 1 and is not converted.
    EXPECT_EQ(OldSyntaxConverter::FixOldCommands(withSeparators("STOP TIMER<CR>STOP<CR>PLAY 1\nPLAY 2<CR>"), converted),
              withSeparators("STOPTIMER<CR>STOP<CR>PLAYSOUND 1\nPLAY 2<CR>"));
    EXPECT_TRUE(converted);
}

TEST(OldSyntaxConverterTest, RenamesEveryOccurrenceOfALongLine)
{
    // Each rename makes the text two bytes shorter. Moving the rest of the line every time would
    // shift about a megabyte for each of the 160,000 names, so this size shows up an approach
    // whose cost grows with the square of the length.
    constexpr int Occurrences = 160000; // 2.4 MB on one line
    QByteArray line;
    QByteArray expected;
    for (int i = 0; i < Occurrences; ++i) {
        line += "ISSOUNDPLAYING(";
        expected += "SOUNDPLAYING(";
    }
    bool converted = false;
    EXPECT_EQ(OldSyntaxConverter::FixOldCommands(line, converted), expected);
    EXPECT_TRUE(converted);
}
