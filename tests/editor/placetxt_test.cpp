/*
 * Drives the Place Text dialog through its menus, field and buttons, and checks what it hands to
 * the window's tool state. OK stores the typed text and its looks as the text stamp and selects
 * the text tool; cancelling gives the earlier tool button its check mark back and leaves the tool
 * as it was. The dialog is deleted only when deferred deletions are handled, so tests call gone
 * after closing it and must not use the old pointer afterwards. Sizes are also compared on screen
 * between card text, the dialog's field and the stamped picture.
 */
#include "editormenu.h"

#include "editor/palettes/placetxt.h"
#include "framework/controls/selectallarea.h"
#include "model/project/styledtextdocument.h"
#include "model/styledtextsamples.h"
#include "support/ink.h"
#include "support/openwindow.h"

#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {
// The Place Text dialog opened for the tool palette's text tool, with the
// pencil tool chosen before it, on a two-card project whose cards have no picture.
class PlaceTextTest : public EditorMenuTest {
protected:
    PlaceTextTest()
    {
        window = open(cardProject(2));
        palette = openWindow<ToolbarWin>(window->cardDocument(), window->toolState(), *window);
        window->palettes().enrol(palette);
        window->toolState().setTool(QStringLiteral("graphics-pencil"));
        // These two buttons play the part of palette buttons and must be checkable, or setChecked
        // would have no effect.
        for (QPushButton* button : {&pencil, &textTool})
            button->setCheckable(true);
    }
    ~PlaceTextTest() override
    {
        // The dialog was given pointers to the fixture's buttons, so it is deleted here, while
        // they still exist. If a test has already closed it, this deletes null, which does
        // nothing.
        delete existingWindow<PlaceTXT>();
        delete palette;
    }

    PlaceTXT* showDialog(QAbstractButton* previous)
    {
        PlaceTXT* dialog = openWindow<PlaceTXT>(window->cardDocument(), window->toolState(), *window);
        dialog->showFor(&textTool, previous);
        // Leaves the buttons as after a click on the text tool. A previous button found checked
        // later must therefore have been checked by the dialog.
        textTool.setChecked(true);
        if (previous)
            previous->setChecked(false);
        return dialog;
    }
    // Rows count from 0 and include separators, so in the style menu Bold is row 2, not 1. A
    // failed ASSERT leaves only this helper; the test itself goes on.
    static void choose(QToolButton* button, int row)
    {
        const QList<QAction*> rows = button->menu()->actions();
        ASSERT_LT(row, rows.size());
        ASSERT_FALSE(rows[row]->isSeparator());
        rows[row]->trigger();
    }
    static QStringList rows(QToolButton* button)
    {
        QStringList texts;
        for (QAction* action : button->menu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    QString tool() const { return window->toolState().tool(); }
    static bool gone()
    {
        // No event loop runs between the steps of a test, so a pending deletion has to be carried
        // out here before the lookup.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return existingWindow<PlaceTXT>() == nullptr;
    }

    ToolbarWin* palette = nullptr;
    MainWin* window = nullptr;
    QPushButton pencil;
    QPushButton textTool;
};
}

TEST_F(PlaceTextTest, OpensEmptyInPlainSystemTextWithItsFourMenus)
{
    PlaceTXT* dialog = showDialog(&pencil);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Place Text"));
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->size(), QSize(370, 210));
    EXPECT_EQ(dialog->minimumSize(), QSize(360, 170));
    EXPECT_EQ(dialog->EditField1->geometry(), QRect(20, 46, 330, 112));
    EXPECT_EQ(dialog->PushButton1->geometry(), QRect(281, 170, 69, 20));
    EXPECT_TRUE(dialog->PushButton1->isDefault());
    EXPECT_EQ(rows(dialog->BevelButton1), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_EQ(rows(dialog->BevelButton2).size(), 12);
    EXPECT_EQ(rows(dialog->BevelButton2).last(), QStringLiteral("Other\u2026"));
    EXPECT_EQ(rows(dialog->BevelButton3),
              (QStringList{QStringLiteral("Plain"), QStringLiteral("-"), QStringLiteral("Bold"),
                           QStringLiteral("Italic"), QStringLiteral("Underline")}));
    // The separator at index 9 is a row too, which leaves one entry after it.
    EXPECT_EQ(rows(dialog->BevelButton4).size(), 11);
    EXPECT_EQ(rows(dialog->BevelButton4)[9], QStringLiteral("-"));
    EXPECT_TRUE(dialog->EditField1->Text().isEmpty());
    // System, size 0, no styles and black are the looks a dialog starts with; OK stores them
    // unless something is chosen.
    EXPECT_EQ(dialog->TextFont, QStringLiteral("System"));
    EXPECT_EQ(dialog->TextSize, 0);
    EXPECT_FALSE(dialog->Bold || dialog->Italic || dialog->Underline);
    EXPECT_EQ(dialog->TextColor, QColor(0, 0, 0));
}

TEST_F(PlaceTextTest, OkArmsTheTextToolWithTheFieldsTextAndLooks)
{
    PlaceTXT* dialog = showDialog(&pencil);
    // The rows chosen are Beta, size 14, Bold, Italic and red, as the checks below show.
    choose(dialog->BevelButton1, 1);
    choose(dialog->BevelButton2, 3);
    choose(dialog->BevelButton3, 2);
    choose(dialog->BevelButton3, 3);
    choose(dialog->BevelButton4, 6);
    QTest::keyClicks(dialog->EditField1, QStringLiteral("Hello"));
    // Return breaks the line and keeps the dialog open, unlike Enter on the keypad. The break
    // reaches the stamp as a carriage return.
    QTest::keyClick(dialog->EditField1, Qt::Key_Return);
    QTest::keyClicks(dialog->EditField1, QStringLiteral("there"));
    const QFont preview = dialog->EditField1->font();
    EXPECT_TRUE(preview.bold());
    EXPECT_TRUE(preview.italic());
    EXPECT_FALSE(preview.underline());
    EXPECT_EQ(preview.pixelSize(), 14); // a point is a pixel
    EXPECT_EQ(dialog->EditField1->palette().color(QPalette::Text), QColor(255, 0, 0));

    QTest::keyClick(dialog->EditField1, Qt::Key_Enter); // Enter places, as OK does
    EXPECT_TRUE(gone());
    EXPECT_EQ(window->toolState().textStamp().caption, QStringLiteral("Hello\rthere"));
    EXPECT_EQ(window->toolState().textStamp().font, QStringLiteral("Beta"));
    EXPECT_EQ(window->toolState().textStamp().size, 14);
    EXPECT_TRUE(window->toolState().textStamp().bold);
    EXPECT_TRUE(window->toolState().textStamp().italic);
    EXPECT_FALSE(window->toolState().textStamp().underline);
    EXPECT_EQ(window->toolState().textStamp().colour, QColor(255, 0, 0));
    EXPECT_EQ(tool(), QStringLiteral("txt"));
    EXPECT_FALSE(window->textArea()->isEnabled());
    // The card gets a blank canvas-size picture, without an undo copy or a change mark.
    ASSERT_NE(window->CurrentCard()->Picture, nullptr);
    EXPECT_EQ(window->CurrentCard()->Picture->Width(), window->canvas()->width());
    EXPECT_EQ(window->CurrentCard()->Picture->Height(), window->canvas()->height());
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());
}

// A point is a pixel: the dialog's field and the stamp it arms show text
// as high and as wide as card text of the same font and size.
TEST_F(PlaceTextTest, TheFieldAndTheStampAreAsLargeAsCardTextOfTheSameSize)
{
    const auto shown = [](QAbstractScrollArea& area) {
        return ink(area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    };
    const struct {
        int row;
        int size;
    } sizes[] = {{2, 12}, {5, 24}, {7, 48}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.size);
        QTextEdit* cardText = window->textArea();
        // Arming the stamp disables the card's text area, so from the second pass on it has to be
        // enabled again before its text is measured.
        cardText->setEnabled(true);
        // A caret of no width can't be taken for ink and widen the measured text.
        cardText->setCursorWidth(0);
        StyledTextDocument::toDocument(StyledText::fromPlainText(QStringLiteral("HHHH"),
                                                                 StyledTextSamples::style(QStringLiteral("System"), c.size)),
                                       *cardText->document());
        const QRect card = shown(*cardText);

        PlaceTXT* dialog = showDialog(&pencil);
        choose(dialog->BevelButton2, c.row);
        dialog->EditField1->setCursorWidth(0);
        QTest::keyClicks(dialog->EditField1, QStringLiteral("HHHH"));
        const QRect typed = shown(*dialog->EditField1);
        EXPECT_NEAR(typed.height(), card.height(), 1) << "card text " << card.height();
        EXPECT_NEAR(typed.width(), card.width(), 2) << "card text " << card.width();

        QTest::keyClick(dialog->EditField1, Qt::Key_Enter);
        ASSERT_TRUE(gone());
        ASSERT_EQ(window->toolState().textStamp().size, c.size);
        // Drops the blank picture that OK gave the card, so the press has to make one and the ink
        // measured is this stamp's alone.
        window->CurrentCard()->Picture.reset();
        // The press itself stamps the text. It returns false, so no drag follows.
        EXPECT_FALSE(window->Canvas1_MouseDown(130, 140));
        ASSERT_NE(window->CurrentCard()->Picture, nullptr);
        const QRect stamped = ink(window->CurrentCard()->Picture->image());
        EXPECT_NEAR(stamped.height(), card.height(), 1) << "card text " << card.height();
        EXPECT_NEAR(stamped.width(), card.width(), 2) << "card text " << card.width();
    }
}

TEST_F(PlaceTextTest, OkWithNothingChosenStoresTheDefaultsAndTheNextShowingStartsAfresh)
{
    // Puts other looks in the stamp first, which shows that OK writes the defaults over them
    // instead of leaving the stamp alone.
    ToolState::TextStamp stamp = window->toolState().textStamp();
    stamp.font = QStringLiteral("Alpha");
    stamp.size = 40;
    window->toolState().setTextStamp(stamp);
    PlaceTXT* dialog = showDialog(&pencil);
    dialog->PushButton1->click();
    EXPECT_TRUE(gone());
    EXPECT_EQ(window->toolState().textStamp().caption, QString());
    EXPECT_EQ(window->toolState().textStamp().font, QStringLiteral("System"));
    EXPECT_EQ(window->toolState().textStamp().size, 0);
    EXPECT_EQ(tool(), QStringLiteral("txt"));

    dialog = showDialog(&pencil);
    // Bold and some text are set and then cancelled, so that the next dialog has something it
    // could wrongly carry over.
    choose(dialog->BevelButton3, 2);
    dialog->EditField1->setText(QStringLiteral("x"));
    dialog->PushButton2->click();
    EXPECT_TRUE(gone());
    dialog = showDialog(&pencil);
    EXPECT_TRUE(dialog->EditField1->Text().isEmpty());
    EXPECT_FALSE(dialog->Bold);
}

TEST_F(PlaceTextTest, StyleRowsToggleAndPlainClearsAll)
{
    PlaceTXT* dialog = showDialog(&pencil);
    // Bold is chosen twice and ends up off, while Italic and Underline, chosen once each, stay on.
    for (int row : {2, 3, 4, 2})
        choose(dialog->BevelButton3, row);
    EXPECT_FALSE(dialog->Bold);
    EXPECT_TRUE(dialog->Italic && dialog->Underline);
    choose(dialog->BevelButton3, 0);
    EXPECT_FALSE(dialog->Bold || dialog->Italic || dialog->Underline);
    EXPECT_FALSE(dialog->EditField1->font().underline());
}

TEST_F(PlaceTextTest, OtherSizeTakesOneTo256AndRefusesTheRest)
{
    PlaceTXT* dialog = showDialog(&pencil);
    // The order of the cases matters, as the size carries over between them: 256 is accepted, then
    // 0, 257 and a cancelled prompt each leave it at 256, and 20 replaces it.
    const struct {
        std::optional<QString> typed;
        double size;
        bool refused;
    } cases[] = {{QStringLiteral("1"), 1, false}, {QStringLiteral("256"), 256, false},
                 {QStringLiteral("0"), 256, true}, {QStringLiteral("257"), 256, true},
                 {std::nullopt, 256, false}, {QStringLiteral("20"), 20, false}};
    for (const auto& c : cases) {
        dialogs().reset();
        dialogs().answerText(c.typed);
        choose(dialog->BevelButton2, 11);
        EXPECT_EQ(dialog->TextSize, c.size) << c.typed.value_or(QStringLiteral("cancel")).toStdString();
        const QStringList texts = dialogs().texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.first(), QStringLiteral("Please enter the font size you wish to use:"));
        // A refusal shows a second dialog quoting the typed text; a cancelled prompt ends without
        // one.
        if (c.refused)
            EXPECT_EQ(texts.value(1), QStringLiteral("Sorry, %1 is not a valid font size.\n\n"
                                                     "Valid font sizes are 1 through 256.")
                                          .arg(*c.typed));
        else
            EXPECT_EQ(texts.size(), 1);
    }
    // The dialogs were last cleared before the final case, so the first one shown is the prompt
    // answered with 20. It offered the size in force at that moment, 256.
    EXPECT_EQ(dialogs().shown().front().textPrompt.defaultValue, QStringLiteral("256"));
}

TEST_F(PlaceTextTest, CancelGivesThePaletteBackThePreviousTool)
{
    PlaceTXT* dialog = showDialog(&pencil);
    dialog->EditField1->setText(QStringLiteral("never"));
    dialog->PushButton2->click();
    EXPECT_TRUE(gone());
    EXPECT_TRUE(pencil.isChecked());
    EXPECT_FALSE(textTool.isChecked());
    // Showing the dialog doesn't change the tool, so after a cancel the pencil is still the one in
    // use.
    EXPECT_EQ(tool(), QStringLiteral("graphics-pencil"));
    EXPECT_TRUE(window->toolState().textStamp().caption.isEmpty());
    EXPECT_TRUE(window->textArea()->isEnabled());
    // The blank picture comes with OK only; a cancelled dialog leaves the card without one.
    EXPECT_EQ(window->CurrentCard()->Picture, nullptr);

    // With no earlier tool button the text tool button stays pressed.
    dialog = showDialog(nullptr);
    dialog->PushButton2->click();
    EXPECT_TRUE(gone());
    EXPECT_TRUE(textTool.isChecked());
    EXPECT_EQ(tool(), QStringLiteral("graphics-pencil"));
}

TEST_F(PlaceTextTest, TheCloseBoxCancels)
{
    PlaceTXT* dialog = showDialog(&pencil);
    // Closing the window must do the same as the cancel button, including checking the previous
    // tool's button again.
    dialog->close();
    EXPECT_TRUE(gone());
    EXPECT_TRUE(pencil.isChecked());
    EXPECT_FALSE(textTool.isChecked());
    EXPECT_EQ(tool(), QStringLiteral("graphics-pencil"));
}
