/*
 * Pins the number that CommandToNum returns for each listed command word, in upper and lower case,
 * and the -1 it returns for text that is not such a word. The numbers have to stay fixed because
 * other script tests use them directly, for example 83 to close a loop and 84 for a case.
 */
#include "script/words/commandwords.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <set>

TEST(CommandWordsTest, EveryWordHasItsFixedNumber)
{
    // The numbering has gaps: 1, 19, 75, 86 to 94 and 107 to 110 have no word here. NOOP is 0, so
    // a caller must compare with -1 to detect an unknown word rather than test for zero.
    const struct { const char* word; int32_t number; } table[] = {
        {"NOOP", 0}, {"LETS", 2}, {"LETN", 3}, {"DIM", 4}, {"APPENDARRAY", 5},
        {"ABOUTWINDOW", 6}, {"SPEAKSTRING", 7}, {"CLEAR", 8}, {"WAIT", 9}, {"QUIT", 10},
        {"NOTEALERT", 11}, {"CAUTIONALERT", 12}, {"MOVEWINDOW", 13}, {"PRINT", 14},
        {"PLAYSOUND", 15}, {"LOOPSOUND", 16}, {"LAUNCH", 17}, {"STOPSOUND", 18},
        {"GOTOCARD", 20}, {"INPUT", 21}, {"GOTOURL", 22}, {"RESET", 23}, {"TEXTWINDOW", 24},
        {"SETWINDOWTITLE", 25}, {"SETFIELDCOLOR", 26}, {"SETFIELDFONT", 27},
        {"SETFIELDSIZE", 28}, {"SETFIELDBOLD", 29}, {"SETFIELDCONDENSE", 30},
        {"SETFIELDITALIC", 31}, {"SETFIELDUNDERLINE", 32}, {"SETBUTTONVISIBLE", 33},
        {"SETBUTTONENABLED", 34}, {"PUSHBUTTON", 35}, {"SETBUTTONCAPTION", 36},
        {"SETBUTTONBOLD", 37}, {"SETBUTTONITALIC", 38}, {"SETBUTTONUNDERLINE", 39},
        {"OPENOUTFILE", 40}, {"FILEWRITELINE", 41}, {"FILEWRITE", 42}, {"CLOSEOUTFILE", 43},
        {"OPENINFILE", 44}, {"CLOSEINFILE", 45}, {"DELETEFILE", 46}, {"SETFILETYPE", 47},
        {"SETFILECREATOR", 48}, {"RETURN", 49}, {"CREATESOCKET", 50}, {"CONNECTSOCKET", 51},
        {"SOCKETSENDCMD", 52}, {"CLOSESOCKET", 53}, {"KILLSOCKET", 54}, {"CREATESPRITE", 55},
        {"RECREATESPRITE", 56}, {"MOVESPRITE", 57}, {"PUSHSPRITE", 58}, {"FADESPRITE", 59},
        {"XREPEATSPRITE", 60}, {"YREPEATSPRITE", 61}, {"XSCALESPRITE", 62},
        {"YSCALESPRITE", 63}, {"SCALESPRITE", 64}, {"XFLIPSPRITE", 65}, {"YFLIPSPRITE", 66},
        {"KILLSPRITE", 67}, {"HIDESPRITE", 68}, {"SHOWSPRITE", 69}, {"LOADMOVIE", 70},
        {"PLAYMOVIE", 71}, {"STOPMOVIE", 72}, {"KILLMOVIE", 73}, {"LOOPMOVIE", 74},
        {"PAUSETIMER", 76}, {"RESUMETIMER", 77}, {"ADJUSTTIMER", 78}, {"STOPTIMER", 79},
        {"EXIT", 80}, {"INSERTARRAY", 81}, {"BEEP", 82}, {"NEXT", 83}, {"CASE", 84},
        {"REMOVEARRAY", 85}, {"DRAWOVAL", 95}, {"SETPENCOLOR", 96}, {"SETPENSIZE", 97},
        {"FILLOVAL", 98}, {"DRAWRECT", 99}, {"FILLRECT", 100}, {"DRAWLINE", 101},
        {"DRAWSTRING", 102}, {"DRAWROUNDRECT", 103}, {"FILLROUNDRECT", 104},
        {"UPDATESCREEN", 105}, {"SOCKETWRITE", 106}, {"KILLSOCKETGROUP", 111},
        {"DRAWPIXEL", 112}, {"TINTSPRITE", 113}, {"DRAWIMAGE", 114},
    };
    // The fixed count makes a dropped or added row fail at once, since the loop below checks only
    // the rows that are present.
    ASSERT_EQ(std::size(table), 99u);
    std::set<int32_t> numbers;
    for (const auto& row : table) {
        EXPECT_EQ(CommandWords::CommandToNum(row.word), row.number) << row.word;
        EXPECT_EQ(CommandWords::CommandToNum(QByteArray(row.word).toLower()), row.number) << row.word;
        numbers.insert(row.number);
    }
    // A set keeps one copy of equal values, so a size of 99 proves that no two words share a
    // number.
    EXPECT_EQ(numbers.size(), 99u);
}

TEST(CommandWordsTest, WordsOutsideTheTable)
{
    // A match needs the whole word and nothing else: a blank before or after it, a shortened form
    // such as DRAW or an extra letter as in DRAWIMAGES gives -1. The quotes in the message make
    // stray blanks and the empty word visible.
    for (const char* word : {"LET", "IF", "FOR", "ELSE", "END IF", "SELECT CASE", "ON TIMER", "",
                             "LETN ", " BEEP", "PLAY", "DRAW", "DRAWIMAGES"})
        EXPECT_EQ(CommandWords::CommandToNum(word), -1) << '"' << word << '"';
    // Mixed case is checked separately, as the table test tries only all upper and all lower case.
    EXPECT_EQ(CommandWords::CommandToNum("DrawImage"), 114);
}
