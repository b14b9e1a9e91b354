/*
 * Drives the Edit menu on an open card window and checks each command against the card's picture,
 * the undo picture, the text area, the clipboard and the changed flag. The same items serve two
 * targets: while the card text has the keyboard focus they work on the text, otherwise Cut and
 * Copy take selected visible text or else the picture, and Undo, Paste and Clear belong to the
 * picture. EditMenuTest opens a fixed three-card project and reads the menu's state as one string.
 * The clipboard and the recorded dialogs carry over from step to step, so their setting or
 * resetting has to come before the step being judged.
 */
#include "editormenu.h"

#include "editor/effects/addgraphicopt.h"
#include "editor/paint/pictureimport.h"
#include "framework/files/folderitem.h"
#include "model/project/styledtextdocument.h"
#include "model/styledtextsamples.h"
#include "support/eventually.h"
#include "support/exifjpeg.h"
#include "support/openwindow.h"

#include <QBuffer>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

namespace {
// One opaque colour fills the picture, so a single pixel tells which picture is on the card or on
// the canvas. The size gives x from 0 to 3 and y from 0 to 2; tests that read other pixels must
// stay inside that.
PicturePtr painted(QRgb colour)
{
    PicturePtr picture = Picture::create(4, 3);
    picture->image().fill(colour);
    return picture;
}

// Returns a null image when the clipboard holds no image. The conversion matters because the tests
// compare the result with ==, and QImage counts images of different pixel formats as unequal even
// when they look the same.
QImage clipboardImage()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32)
                                    : QImage();
}

// Positions lie between characters: 0 to 4 in "Card 1" selects "Card", and equal values leave a
// bare caret. The first setPosition moves anchor and caret together, the second moves the caret
// alone. The cursor is separate from the widget's own, so nothing shows until setTextCursor hands
// it over. The keyboard focus does not change here.
void selectText(QTextEdit& area, int from, int to)
{
    QTextCursor cursor(area.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
}

// Card 1 has a picture and shows its text "Card 1"; card 2 is a wide
// picture card (its text area hidden); card 3 has neither picture nor wide picture.
class EditMenuTest : public EditorMenuTest {
protected:
    // Cards are numbered from 1. The pictures are put in before the window opens, so they are part
    // of the project as loaded and not an edit. The tests rely on card 1 being the current card
    // when this returns.
    MainWin* openProject()
    {
        ProjectPtr project = cardProject(3);
        project->Cards[1]->Picture = picture;
        project->Cards[2]->WidePicture = true;
        project->Cards[2]->Picture = painted(qRgb(0, 0, 200));
        return open(project);
    }
    // Kept by the fixture so that tests can compare pointers and not just pixels: Clear and Cut
    // must pass on this very object as the undo picture. GoogleTest builds a new fixture for each
    // test, so changes to it do not leak into the next one.
    PicturePtr picture = painted(qRgb(200, 10, 10));

    // The items of the Edit menu that can be chosen now.
    static QString offered()
    {
        // The names are joined in this fixed order, whatever the order in the menu, so expected
        // strings must follow it. Comparing the whole string also catches an item that is offered
        // when it should not be; with nothing enabled the result is empty.
        QStringList on;
        for (const char* name :
             {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "FindMenuItem"})
            if (enabled(name))
                on << QString::fromLatin1(name);
        return on.join(QLatin1Char(' '));
    }
    // Gives the card text the keyboard focus, the caret at its end.
    static void focusText(MainWin& window)
    {
        QTextEdit& area = *window.textArea();
        area.moveCursor(QTextCursor::End);
        area.setFocus();
        // Focus arrives through the event loop, so it is waited for. A failed assertion here
        // leaves only this helper; the calling test runs on.
        ASSERT_TRUE(eventually([&] { return area.hasFocus(); }));
    }
};

// RTF as another program offers it: the type alone, no plain text beside it.
void offerRtf(const QByteArray& rtf)
{
    // No delete is needed, because the clipboard takes ownership of the data in setMimeData.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/rtf"), rtf);
    QGuiApplication::clipboard()->setMimeData(data);
}
}

// One window is led through a chain of states, and each expectation builds on the steps before it.
// The image put on the clipboard halfway stays there, which is why EditPaste is in every later
// list.
TEST_F(EditMenuTest, EachItemIsOfferedWhenItHasSomethingToWorkOn)
{
    MainWin* window = openProject();
    EXPECT_EQ(offered(), QStringLiteral("EditCut EditCopy EditClear")); // picture and text
    window->GoToCard(3);
    EXPECT_EQ(offered(), QStringLiteral("EditCut EditCopy")); // text only
    QGuiApplication::clipboard()->setText(QStringLiteral("words"));
    EXPECT_EQ(offered(), QStringLiteral("EditCut EditCopy")); // text on the clipboard pastes no picture
    QGuiApplication::clipboard()->setImage(painted(qRgb(1, 2, 3))->image());
    EXPECT_EQ(offered(), QStringLiteral("EditCut EditCopy EditPaste"));
    window->GoToCard(2);
    // The picture is taken out of the model directly, without telling the window, so the item
    // states have to be worked out from the card as it is now. The text of card 2 is hidden and
    // does not count as something to cut or copy.
    window->cardDocument().project()->Cards[2]->Picture.reset();
    EXPECT_EQ(offered(), QStringLiteral("EditPaste")); // wide picture card without its picture: nothing to cut
    window->GoToCard(1);
    ASSERT_TRUE(choose("EditClear"));
    // Clear has filled the undo picture, which brings EditUndo, and emptied the card, which takes
    // EditClear away. Cut and Copy remain because card 1 still shows its text.
    EXPECT_EQ(offered(), QStringLiteral("EditUndo EditCut EditCopy EditPaste"));
}

// Undo is one level deep: Clear moves the picture from the card to undoPicture, and Undo moves it
// back and leaves undoPicture null.
TEST_F(EditMenuTest, ClearThenUndoRestoresThePictureOnce)
{
    MainWin* window = openProject();
    ASSERT_TRUE(choose("EditClear"));
    EXPECT_EQ(window->CurrentCard()->Picture, nullptr);
    EXPECT_EQ(window->cardDocument().undoPicture(), picture);
    EXPECT_TRUE(window->GetAltered());
    // The canvas buffer is read as well as the card, because a command that changed the model
    // without redrawing would pass the checks above.
    EXPECT_EQ(window->canvas()->buffer().pixel(0, 0), qRgb(255, 255, 255));

    // Clear has already set the flag; it is lowered here so that the later check shows Undo
    // raising it by itself.
    window->SetAltered(false);
    ASSERT_TRUE(enabled("EditUndo"));
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(window->CurrentCard()->Picture, picture); // the same object back
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_TRUE(window->GetAltered());
    EXPECT_EQ(window->canvas()->buffer().pixel(0, 0), qRgb(200, 10, 10));
    EXPECT_FALSE(enabled("EditUndo"));
    // With undoPicture now null, a handler that moved it to the card unchecked would wipe the
    // restored picture.
    choose("EditUndo"); // invoked anyway: nothing
    EXPECT_EQ(window->CurrentCard()->Picture, picture);
}

TEST_F(EditMenuTest, WithoutACardOfTheProjectNothingIsEditedOrMarkedChanged)
{
    MainWin* window = openProject();
    const PicturePtr undo = painted(qRgb(0, 200, 0));
    // The project has cards 1 to 3, so 0 and 4 are the nearest numbers on either side that name no
    // card.
    for (int n : {0, 4}) {
        SCOPED_TRACE(n);
        window->cardDocument().setCardNumber(n);
        // A real undo picture gives Undo something it could wrongly place or use up. The pointer
        // is compared afterwards, so replacing it would show too.
        window->cardDocument().setUndoPicture(undo);
        window->SetAltered(false);
        for (const char* name : {"EditUndo", "EditCut", "EditClear"})
            choose(name);
        EXPECT_FALSE(window->GetAltered());
        EXPECT_EQ(window->cardDocument().undoPicture(), undo);
        EXPECT_EQ(window->cardDocument().project()->Cards[1]->Picture, picture);
    }
}

// Leaving a card drops its undo picture for good. Coming back to card 1 is the point of the second
// step: the undo is not kept per card, so the cleared picture stays cleared.
TEST_F(EditMenuTest, UndoNeverFollowsTheAuthorToAnotherCard)
{
    MainWin* window = openProject();
    choose("EditClear");
    window->GoToCard(2);
    window->GoToCard(1);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(enabled("EditUndo"));
    EXPECT_EQ(window->CurrentCard()->Picture, nullptr);
}

TEST_F(EditMenuTest, CutWithoutTextSelectedMovesThePictureToTheClipboardAsAnImage)
{
    MainWin* window = openProject();
    // Set beforehand so that the null check below proves that Cut lets go of oldPicture; without
    // this line it could pass with the pointer never having been set.
    window->setOldPicture(picture);
    ASSERT_TRUE(choose("EditCut"));
    EXPECT_EQ(clipboardImage(), picture->image());
    EXPECT_EQ(window->CurrentCard()->Picture, nullptr);
    EXPECT_EQ(window->cardDocument().undoPicture(), picture);
    EXPECT_EQ(window->oldPicture(), nullptr);
    EXPECT_TRUE(window->GetAltered());
    EXPECT_TRUE(enabled("EditUndo"));
    EXPECT_TRUE(enabled("EditPaste"));
}

// A selection in the visible text area decides for the text even though the area has not been
// given the focus. The picture and its undo then stay as they were.
TEST_F(EditMenuTest, CutWithTextSelectedTakesThePlainTextOnly)
{
    MainWin* window = openProject();
    selectText(*window->textArea(), 0, 4); // "Card"
    ASSERT_TRUE(choose("EditCut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Card"));
    // QTextEdit's own copy puts HTML beside the plain text, so this tells the command's clipboard
    // content from the widget's default.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml());
    EXPECT_EQ(window->textArea()->toPlainText(), QStringLiteral(" 1"));
    EXPECT_EQ(window->CurrentCard()->Picture, picture);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_TRUE(window->GetAltered());
}

// Other programs see the plain text; pasted back into the card text, the
// copy keeps every style, and text typed after it takes the pasted style.
TEST_F(EditMenuTest, CopiedCardTextPastesBackInEveryStyle)
{
    MainWin* window = openProject();
    QTextEdit& area = *window->textArea();
    StyledTextStyle hollow = StyledTextSamples::style(QStringLiteral("Geneva"), 24);
    // The chained assignment turns on all six flags, so a style lost on the way through the
    // clipboard shows up as a missing letter in the described string.
    hollow.bold = hollow.italic = hollow.underline = hollow.outline = hollow.shadow = hollow.condense = true;
    hollow.color = QColor(0, 0, 255);
    StyledText text = StyledText::fromPlainText(QStringLiteral("Plain "));
    text.appendText(QStringLiteral("Hollow"), hollow);
    text.setAlignment(StyledText::Alignment::Center);
    StyledTextDocument::toDocument(text, *area.document());

    // "Plain " is six characters long, space included, so 6 to 12 is exactly "Hollow".
    selectText(area, 6, 12);
    ASSERT_TRUE(choose("EditCopy"));
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(copied->text(), QStringLiteral("Hollow"));
    EXPECT_FALSE(copied->hasHtml());
    area.moveCursor(QTextCursor::End);
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(&area, QStringLiteral("xyz"));
    // The leading C is the centred alignment. Neighbouring text of equal style is described as one
    // run, so the original, the pasted copy and the typed xyz merge into a single
    // "HollowHollowxyz"; any difference in style would split it.
    EXPECT_EQ(StyledTextSamples::describe(StyledTextDocument::fromDocument(*area.document())).toStdString(),
              "C:[Plain ]{System 12}[HollowHollowxyz]{Geneva 24 b i u o s c #0000ff}");

    // The plain run makes the same trip by Cut. Pasted after hollow text it must keep its own
    // System 12 style and not take on that of its neighbour.
    selectText(area, 0, 6);
    ASSERT_TRUE(choose("EditCut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Plain "));
    area.moveCursor(QTextCursor::End);
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(StyledTextSamples::describe(StyledTextDocument::fromDocument(*area.document())).toStdString(),
              "C:[HollowHollowxyz]{Geneva 24 b i u o s c #0000ff}[Plain ]{System 12}");
}

TEST_F(EditMenuTest, CutWithNothingSelectedAndNoPictureDoesNothing)
{
    MainWin* window = openProject();
    window->GoToCard(3);
    const PicturePtr earlier = painted(qRgb(9, 9, 9));
    // Set after GoToCard, since changing cards drops the undo picture. An earlier undo must
    // survive a Cut that found nothing to take.
    window->cardDocument().setUndoPicture(earlier);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    ASSERT_TRUE(choose("EditCut"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_EQ(window->cardDocument().undoPicture(), earlier);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(EditMenuTest, CopyLeavesCardUndoAndChangedFlagAlone)
{
    MainWin* window = openProject();
    ASSERT_TRUE(choose("EditCopy"));
    EXPECT_EQ(clipboardImage(), picture->image());
    EXPECT_EQ(window->CurrentCard()->Picture, picture);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());

    // Position 5 to 6 is the "1" of "Card 1". The card still has its picture, so this shows that
    // the selection wins over it for Copy as well.
    selectText(*window->textArea(), 5, 6);
    ASSERT_TRUE(choose("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
    EXPECT_EQ(window->textArea()->toPlainText(), QStringLiteral("Card 1"));
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(EditMenuTest, CutOnAWidePictureCardIgnoresTheHiddenTextAreasSelection)
{
    MainWin* window = openProject();
    selectText(*window->textArea(), 0, 6);
    // Remembered before the first card change, so the comparison at the end covers everything that
    // leaving and entering cards might write into card 1.
    const QByteArray firstText = window->cardDocument().project()->Cards[1]->RTFText;
    window->GoToCard(2);
    ASSERT_TRUE(window->textArea()->isHidden());
    // The area keeps working while hidden, so a selection in it is possible. Cut and Copy have to
    // look at whether the text is shown, not just at whether something is selected.
    selectText(*window->textArea(), 0, 4); // whatever the hidden area still holds
    const QString hiddenText = window->textArea()->toPlainText();

    ASSERT_TRUE(choose("EditCopy"));
    EXPECT_EQ(clipboardImage().pixel(0, 0), qRgb(0, 0, 200));
    ASSERT_TRUE(choose("EditCut"));
    EXPECT_EQ(window->cardDocument().project()->Cards[2]->Picture, nullptr);
    EXPECT_EQ(window->textArea()->toPlainText(), hiddenText);

    // Further card changes give the window its chances to store the text area. Neither card 1 nor
    // card 2 may end up with text left over from the hidden area; card 2 is compared with a
    // freshly built project.
    window->GoToCard(1);
    window->GoToCard(3);
    EXPECT_EQ(window->cardDocument().project()->Cards[1]->RTFText, firstText);
    EXPECT_TRUE(window->cardDocument().project()->Cards[2]->RTFText == cardProject(3)->Cards[2]->RTFText);
}

// Unlike Cut and Copy, Clear takes no notice of a selection while the text lacks the focus. With
// the focus in the text the same command deletes the selected text instead.
TEST_F(EditMenuTest, ClearErasesThePictureWhateverTheTextSelection)
{
    MainWin* window = openProject();
    selectText(*window->textArea(), 0, 4);
    ASSERT_TRUE(choose("EditClear"));
    EXPECT_EQ(window->CurrentCard()->Picture, nullptr);
    EXPECT_EQ(window->textArea()->toPlainText(), QStringLiteral("Card 1"));
    EXPECT_EQ(window->textArea()->textCursor().selectedText(), QStringLiteral("Card"));
}

TEST_F(EditMenuTest, PasteHandsTheClipboardsPictureToThePlacementDialog)
{
    MainWin* window = openProject();
    // Text alone: the paste says it brought no picture.
    QGuiApplication::clipboard()->setText(QStringLiteral("only text"));
    dialogs().reset();
    // The item is not offered for text alone, so the result of choose is not asserted; the handler
    // still answers with a message.
    choose("EditPaste");
    EXPECT_EQ(existingWindow<AddGraphicOpt>(), nullptr);
    EXPECT_EQ(dialogs().texts(),
              QStringList{QStringLiteral("Nothing could be pasted.\n\nThe clipboard holds no picture.")});

    // The dialog waits for its answer: the one that opens is read and cancelled.
    std::vector<PicturePtr> placed;
    // The timer is armed before the paste because choose does not return while the dialog is open;
    // it fires inside the dialog's own event loop. If no dialog is found the vector stays empty,
    // and the size check below fails before placed[0] is read.
    QTimer::singleShot(0, [&placed] {
        if (AddGraphicOpt* dialog = existingWindow<AddGraphicOpt>()) {
            placed.push_back(dialog->p);
            dialog->PushButton2->click();
        }
    });
    QGuiApplication::clipboard()->setImage(painted(qRgb(7, 8, 9))->image());
    ASSERT_TRUE(choose("EditPaste"));
    // An object given to deleteLater goes only when its DeferredDelete event is delivered. Sending
    // these events now keeps a finished dialog from being found by a later existingWindow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->Width(), 4);
    // Column 3, row 2 is the last pixel of the 4 by 3 picture, so the colour is known to reach the
    // far corner.
    EXPECT_EQ(placed[0]->Pixel(3, 2), qRgb(7, 8, 9));
    EXPECT_EQ(window->CurrentCard()->Picture, picture); // placing is the dialog's business
    EXPECT_FALSE(window->GetAltered());
}

// Another program's picture is read as the file of its bytes is imported: a
// camera's JPEG lands upright.
TEST_F(EditMenuTest, APastedPictureLandsAsTheSameFileImported)
{
    openProject();
    QTemporaryDir folder;
    // Orientations 6 and 8 are the two quarter turns in EXIF, one each way. A paste that ignored
    // the tag would come out with width and height swapped, and one that turned the wrong way
    // would pass at most one of them.
    for (const quint16 orientation : {6, 8}) {
        SCOPED_TRACE(orientation);
        const QByteArray jpeg = ExifJpeg::bytes(orientation);
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/jpeg"), jpeg);
        QGuiApplication::clipboard()->setMimeData(data);
        PicturePtr placed;
        QTimer::singleShot(0, [&placed] {
            if (AddGraphicOpt* dialog = existingWindow<AddGraphicOpt>()) {
                placed = dialog->p;
                dialog->PushButton2->click();
            }
        });
        dialogs().reset();
        ASSERT_TRUE(choose("EditPaste"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs().texts(), QStringList());
        ASSERT_NE(placed, nullptr);
        // JPEG is lossy, so the upright original can only be matched approximately. The comparison
        // with the imported file below is exact, since both pictures come from the same bytes.
        EXPECT_TRUE(ExifJpeg::looksLike(placed->image(), ExifJpeg::upright(orientation)));
        const FolderItem file(folder.filePath(QStringLiteral("Photo.jpg")));
        ASSERT_TRUE(file.writeAll(jpeg));
        const Result<PicturePtr> imported = PictureImport::open(file);
        ASSERT_TRUE(imported);
        EXPECT_EQ(placed->image(), (*imported)->image());
    }
    // Cut short, it is known for a PNG but cannot be read.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ExifJpeg::stored().save(&png, "PNG"));
    auto* damaged = new QMimeData;
    // The first half keeps the PNG signature at the start but loses the end of the image data,
    // which separates recognising the format from decoding it.
    damaged->setData(QStringLiteral("image/png"), png.data().left(png.data().size() / 2));
    QGuiApplication::clipboard()->setMimeData(damaged);
    dialogs().reset();
    ASSERT_TRUE(choose("EditPaste"));
    EXPECT_EQ(existingWindow<AddGraphicOpt>(), nullptr);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Nothing could be pasted.\n\nThe picture on the clipboard "
                                                            "could not be read.")});
    // The damaged picture is taken off the clipboard so that it is not still there for whatever
    // runs next.
    QGuiApplication::clipboard()->clear();
}

// While the card text has the keyboard focus the Edit menu is the text's:
// each command is offered exactly when its key acts on the text, whatever
// the card's picture, its undo and the clipboard's picture; Find, which
// searches script text only, is not offered there.
TEST_F(EditMenuTest, WhileTheCardTextHasTheFocusTheEditMenuFollowsItsKeys)
{
    MainWin* window = openProject();
    QTextEdit& area = *window->textArea();
    const auto setClipboard = [](const QString& format, const QByteArray& bytes) {
        auto* data = new QMimeData;
        data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    };
    // Each row's offered string is used twice: as the expected menu state, and as the forecast of
    // which keys will change the text. Menu and keys are thereby held to one and the same list.
    const struct {
        const char* state;
        std::function<void()> prepare;
        const char* offered;
    } cases[] = {
        {"the caret, an empty clipboard", [] {}, "EditSelectAll"},
        {"a letter typed", [&] { QTest::keyClicks(&area, QStringLiteral("s")); }, "EditUndo EditSelectAll"},
        {"a selection", [&] { selectText(area, 0, 4); }, "EditCut EditCopy EditClear EditSelectAll"},
        {"plain text on the clipboard", [] { QGuiApplication::clipboard()->setText(QStringLiteral("hello")); },
         "EditPaste EditSelectAll"},
        {"RTF alone on the clipboard", [] { offerRtf(QByteArrayLiteral("{\\rtf1\\ansi {\\b bold}}")); },
         "EditPaste EditSelectAll"},
        {"HTML alone on the clipboard", [&] { setClipboard(QStringLiteral("text/html"), "<b>bold</b>"); },
         "EditPaste EditSelectAll"},
        {"a picture on the clipboard", [] { QGuiApplication::clipboard()->setImage(painted(qRgb(1, 2, 3))->image()); },
         "EditSelectAll"},
    };
    // Only keys that alter the text are listed, because acting is judged by comparing the text
    // before and after; Copy and Select All would look as if they had done nothing.
    const struct {
        const char* item;
        QKeySequence::StandardKey key;
    } keys[] = {{"EditUndo", QKeySequence::Undo}, {"EditCut", QKeySequence::Cut}, {"EditPaste", QKeySequence::Paste}};
    // Brings every case to the same start. The undo picture is there in each one, so an EditUndo
    // that looked at the picture while the text has the focus would show up in the list. prepare
    // comes last because focusText moves the caret to the end and would undo a selection.
    const auto setUp = [&](const std::function<void()>& prepare) {
        QGuiApplication::clipboard()->clear();
        StyledTextDocument::toDocument(StyledText::fromPlainText(QStringLiteral("Card 1")), *area.document());
        focusText(*window);
        window->cardDocument().setUndoPicture(painted(qRgb(0, 200, 0)));
        prepare();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        setUp(c.prepare);
        EXPECT_EQ(offered().toStdString(), c.offered);
        for (const auto& k : keys) {
            SCOPED_TRACE(k.item);
            // Prepared anew for each key, as the key before may have changed the text, and Cut
            // also replaces the clipboard.
            setUp(c.prepare);
            const QString before = area.toPlainText();
            QTest::keySequence(&area, k.key);
            const bool acted = area.toPlainText() != before;
            // For example, after a typed "s" the Undo key removes it and EditUndo is in the row's
            // list, while Cut at a bare caret changes nothing and EditCut is absent. Splitting at
            // the spaces compares whole names.
            EXPECT_EQ(acted, QString::fromLatin1(c.offered).split(QLatin1Char(' ')).contains(QLatin1String(k.item)));
        }
    }
    EXPECT_EQ(window->CurrentCard()->Picture, picture);

    // With the focus on the window again the picture's commands are back.
    window->CurrentCardSetup();
    EXPECT_FALSE(area.hasFocus());
    QGuiApplication::clipboard()->setImage(painted(qRgb(1, 2, 3))->image());
    // EditUndo comes from the undo picture set by the last setUp, which has been there all along
    // but did not count while the text had the focus.
    EXPECT_EQ(offered(), QStringLiteral("EditUndo EditCut EditCopy EditPaste EditClear"));
}

// The commands chosen from the menu act on the focused card text and leave
// the card's picture and its undo alone.
TEST_F(EditMenuTest, TheChosenCommandsActOnTheFocusedCardText)
{
    MainWin* window = openProject();
    QTextEdit& area = *window->textArea();
    const PicturePtr undo = painted(qRgb(0, 200, 0));
    window->cardDocument().setUndoPicture(undo);
    focusText(*window);
    // Gives the text an undo step of its own, so that Undo has two candidates: this letter and the
    // undo picture set above.
    QTest::keyClicks(&area, QStringLiteral("!"));
    window->SetAltered(false);

    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(area.toPlainText(), QStringLiteral("Card 1"));
    EXPECT_TRUE(window->GetAltered());
    choose("EditSelectAll");
    EXPECT_EQ(area.textCursor().selectedText(), QStringLiteral("Card 1"));
    ASSERT_TRUE(choose("EditCut"));
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Card 1"));
    EXPECT_EQ(area.toPlainText(), QString());
    ASSERT_TRUE(choose("EditPaste"));
    // The second paste lands behind the first, because the caret follows the pasted text.
    ASSERT_TRUE(choose("EditPaste"));
    EXPECT_EQ(area.toPlainText(), QStringLiteral("Card 1Card 1"));
    // In "Card 1Card 1" positions 4 to 10 hold " 1Card". Removing them joins the first "Card" to
    // the last " 1", so the text reads "Card 1" again after Clear.
    selectText(area, 4, 10);
    ASSERT_TRUE(choose("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(" 1Card"));
    ASSERT_TRUE(choose("EditClear"));
    EXPECT_EQ(area.toPlainText(), QStringLiteral("Card 1"));

    EXPECT_EQ(window->CurrentCard()->Picture, picture);
    EXPECT_EQ(window->cardDocument().undoPicture(), undo);
    EXPECT_EQ(existingWindow<AddGraphicOpt>(), nullptr);
}

// Edit > Paste takes the road of Ctrl+V: another program's RTF lands in the
// card text's styles, the same as the key lands it.
TEST_F(EditMenuTest, PasteFromTheMenuLandsRichTextAsTheKeyDoes)
{
    MainWin* window = openProject();
    QTextEdit& area = *window->textArea();
    // The space after a control word only ends it and is not text, so this reads as "Plain "
    // followed by "bold" in bold italic.
    const QByteArray rtf = "{\\rtf1\\ansi Plain {\\b\\i bold}}";
    focusText(*window);
    offerRtf(rtf);
    ASSERT_TRUE(choose("EditPaste"));
    const std::string described = StyledTextSamples::describe(StyledTextDocument::fromDocument(*area.document())).toStdString();
    // The plain part of the RTF takes the style of the card text, System 12, and so joins "Card 1"
    // in one run; only the bold italic part stands apart.
    EXPECT_EQ(described, "L:[Card 1Plain ]{System 12}[bold]{System 12 b i}");

    // The text, the caret and the clipboard are put back as they were before the menu's paste, so
    // any difference in the result can only come from the way of pasting.
    StyledTextDocument::toDocument(StyledText::fromPlainText(QStringLiteral("Card 1")), *area.document());
    area.moveCursor(QTextCursor::End);
    offerRtf(rtf);
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(StyledTextSamples::describe(StyledTextDocument::fromDocument(*area.document())).toStdString(), described);
    EXPECT_EQ(window->CurrentCard()->Picture, picture);
}

// Text typed in the card text, then a stroke on the picture: the click gives
// the picture the focus, and Undo, from the menu or its key, takes the
// stroke back and leaves the typing.
TEST_F(EditMenuTest, AClickOnThePictureGivesItTheEditMenu)
{
    MainWin* window = openProject();
    QTextEdit& area = *window->textArea();
    focusText(*window);
    QTest::keyClicks(&area, QStringLiteral("!"));
    // The stroke runs along row 1 from the left edge to the right edge of the picture, so the
    // pixel at (2, 1) lies on its path.
    QTest::mousePress(window->canvas(), Qt::LeftButton, {}, QPoint(0, 1));
    QTest::mouseMove(window->canvas(), QPoint(3, 1));
    QTest::mouseRelease(window->canvas(), Qt::LeftButton, {}, QPoint(3, 1));
    // Makes sure that the stroke has drawn; otherwise the check after Undo would pass with nothing
    // taken back.
    ASSERT_NE(window->CurrentCard()->Picture->Pixel(2, 1), qRgb(200, 10, 10));
    EXPECT_FALSE(area.hasFocus());
    EXPECT_EQ(offered(), QStringLiteral("EditUndo EditCut EditCopy EditClear"));
    ASSERT_TRUE(choose("EditUndo"));
    EXPECT_EQ(window->CurrentCard()->Picture->Pixel(2, 1), qRgb(200, 10, 10));
    EXPECT_EQ(area.toPlainText(), QStringLiteral("Card 1!"));
}
