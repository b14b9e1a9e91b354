#include "gamefixture.h"

#include "model/project/styledtextdocument.h"
#include "player/game/gametextfield.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {

// The window's side of the text field and button statements.
class GameWindowCommands : public GameFixture {
protected:
    // The format of the character at position (from 0) in the field.
    QTextCharFormat formatAt(int position) const
    {
        QTextCursor cursor(window->GameField()->document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    // What PRINT does with text: the insertion point to the end, the text and a line end.
    void print(const QString& text)
    {
        window->FieldMoveToEnd();
        window->FieldInsert(text + QLatin1Char('\r'));
    }
};

TEST_F(GameWindowCommands, StylesSetAtTheEndShapeTheTextPrintedAfterThem)
{
    start();
    window->GameField()->setText(QStringLiteral("card"));
    using Style = GameScreen::FieldStyle;
    window->FieldMoveToEnd();
    window->SetFieldStyle(Style::Bold, true);
    print(QStringLiteral("A"));
    window->FieldMoveToEnd();
    window->SetFieldStyle(Style::Bold, false);
    window->FieldMoveToEnd();
    window->SetFieldColor(QColor(255, 0, 0));
    window->FieldMoveToEnd();
    window->SetFieldStyle(Style::Italic, true);
    window->FieldMoveToEnd();
    window->SetFieldStyle(Style::Underline, true);
    window->FieldMoveToEnd();
    window->SetFieldStyle(Style::Condense, true);
    window->FieldMoveToEnd();
    window->SetFieldSize(20);
    print(QStringLiteral("B"));

    EXPECT_EQ(window->GameField()->Text(), QStringLiteral("cardA\rB\r"));
    const QTextCharFormat card = formatAt(0);
    const QTextCharFormat a = formatAt(4);
    const QTextCharFormat b = formatAt(6);
    EXPECT_NE(card.fontWeight(), QFont::Bold);
    EXPECT_EQ(a.fontWeight(), QFont::Bold);
    EXPECT_NE(a.foreground().color(), QColor(255, 0, 0));
    EXPECT_NE(b.fontWeight(), QFont::Bold);
    EXPECT_EQ(b.foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(b.fontItalic());
    EXPECT_TRUE(b.fontUnderline());
    EXPECT_EQ(b.fontLetterSpacing(), -1);
    EXPECT_EQ(b.font().pixelSize(), 20); // a point is a pixel, as in the card editor
    EXPECT_EQ(StyledTextDocument::style(b).size, 20);
    EXPECT_FALSE(a.fontItalic());
}

TEST_F(GameWindowCommands, MovingTheInsertionPointDropsAStyleSetForIt)
{
    start();
    window->GameField()->setText(QStringLiteral("card"));
    window->FieldMoveToEnd();
    window->SetFieldStyle(GameScreen::FieldStyle::Bold, true);
    // The player clicks into the text: the next PRINT takes the style of the text before the end.
    QTextCursor cursor = window->GameField()->textCursor();
    cursor.setPosition(1);
    window->GameField()->setTextCursor(cursor);
    print(QStringLiteral("A"));
    EXPECT_EQ(window->GameField()->Text(), QStringLiteral("cardA\r"));
    EXPECT_NE(formatAt(4).fontWeight(), QFont::Bold);

    window->ClearField();
    EXPECT_EQ(window->GameField()->Text(), QString());
}

} // namespace
