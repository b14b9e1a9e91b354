/*
 * Checks the class that reads and sets the text style of the selection in a QTextEdit. A test
 * selects characters, sets a style through StyledSelection and then reads it back in two ways:
 * through the getters, which speak for the selection as a whole, and through Area::at(), which
 * reads one character from the document. Comparing the two shows both what is reported and which
 * characters were really changed.
 */
#include "editor/cardtext/styledselection.h"

#include "model/project/styledtextdocument.h"

#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {
// "abcdef" in plain 12-point text, with characters from..to selected.
struct Area {
    // Has to stay declared before selection, which is constructed from it; members are initialised
    // in the order of their declaration.
    QTextEdit edit;
    StyledSelection selection{edit};

    Area()
    {
        QTextCursor cursor(edit.document());
        cursor.insertText(QStringLiteral("abcdef"), StyledTextDocument::charFormat(StyledTextStyle()));
    }
    // Positions are the gaps between characters, so 1 to 3 selects "b" and "c", and two equal
    // positions give a bare insertion point. The cursor built here is separate from the one in the
    // edit and takes effect only through setTextCursor().
    void select(int from, int to)
    {
        QTextCursor cursor(edit.document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }
    StyledTextStyle at(int index) const
    {
        QTextCursor cursor(edit.document());
        // charFormat() reports the character before the cursor, so the one at index 1, "b", is
        // read from position 2.
        cursor.setPosition(index + 1);
        return StyledTextDocument::style(cursor.charFormat());
    }
};
}

TEST(StyledSelection, AStyleIsOnOnlyWhenEverySelectedCharacterHasIt)
{
    Area area;
    area.select(1, 3);
    EXPECT_EQ(area.selection.SelLength(), 2);
    area.selection.setSelBold(true);
    EXPECT_TRUE(area.at(1).bold);
    EXPECT_TRUE(area.at(2).bold);
    EXPECT_FALSE(area.at(0).bold);
    EXPECT_FALSE(area.at(3).bold);
    EXPECT_TRUE(area.selection.SelBold());
    // The wider selection takes in the "d", which is still plain, and one such character is enough
    // to turn the answer to false.
    area.select(1, 4);
    EXPECT_FALSE(area.selection.SelBold());
}

TEST(StyledSelection, EachStyleSetsOnlyItselfAndPlainRemovesThemAll)
{
    Area area;
    area.select(0, 6);
    const struct {
        const char* name;
        void (StyledSelection::*set)(bool);
        bool (StyledSelection::*get)() const;
    } styles[] = {
        {"bold", &StyledSelection::setSelBold, &StyledSelection::SelBold},
        {"italic", &StyledSelection::setSelItalic, &StyledSelection::SelItalic},
        {"underline", &StyledSelection::setSelUnderline, &StyledSelection::SelUnderline},
        {"outline", &StyledSelection::setSelOutline, &StyledSelection::SelOutline},
        {"shadow", &StyledSelection::setSelShadow, &StyledSelection::SelShadow},
        {"condense", &StyledSelection::setSelCondense, &StyledSelection::SelCondense},
        {"extend", &StyledSelection::setSelExtend, &StyledSelection::SelExtend},
    };
    for (const auto& style : styles) {
        (area.selection.*style.set)(true);
        // The addresses are equal only for the style just set, so every other getter must say
        // false. The style is switched off again after this loop, or it would show up in the next
        // round.
        for (const auto& other : styles)
            EXPECT_EQ((area.selection.*other.get)(), &other == &style) << style.name << " then " << other.name;
        (area.selection.*style.set)(false);
    }
    for (const auto& style : styles)
        (area.selection.*style.set)(true);
    // Condense and extend do not exclude each other; both stay on when they are set in turn.
    EXPECT_TRUE(area.selection.SelCondense() && area.selection.SelExtend());
    area.selection.setSelPlain();
    for (const auto& style : styles)
        EXPECT_FALSE((area.selection.*style.get)()) << style.name;
}

TEST(StyledSelection, FontSizeAndColourComeFromTheFirstSelectedCharacter)
{
    Area area;
    area.select(2, 4);
    area.selection.setSelTextSize(72);
    area.selection.setSelTextColor(QColor(0, 255, 255));
    area.selection.setSelTextFont(QStringLiteral("Monaco"));
    // The selection now begins with the changed "c" and "d" and ends with the untouched "e" and
    // "f". The getters answer from the "c", while at(4), the "e", still has size 12.
    area.select(2, 6);
    EXPECT_EQ(area.selection.SelTextSize(), 72);
    EXPECT_EQ(area.selection.SelTextColor(), QColor(0, 255, 255));
    EXPECT_EQ(area.selection.SelTextFont(), QStringLiteral("Monaco"));
    EXPECT_EQ(area.at(4).size, 12);
    EXPECT_EQ(area.edit.toPlainText(), QStringLiteral("abcdef"));
}

TEST(StyledSelection, AtAnInsertionPointTheStyleIsTheOneTypedNext)
{
    Area area;
    area.select(3, 3);
    EXPECT_EQ(area.selection.SelLength(), 0);
    area.selection.setSelBold(true);
    area.selection.setSelTextSize(24);
    EXPECT_TRUE(area.selection.SelBold());
    EXPECT_EQ(area.selection.SelTextSize(), 24);
    EXPECT_FALSE(area.at(2).bold); // the text itself is unchanged
    // Stands for typing: the text goes in at position 3 with the edit's current format, so the X
    // becomes character 3 and carries the bold and the size set above.
    area.edit.textCursor().insertText(QStringLiteral("X"), area.edit.currentCharFormat());
    EXPECT_TRUE(area.at(3).bold);
    EXPECT_EQ(area.at(3).size, 24);
}
