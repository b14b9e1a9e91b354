/*
 * Drives the add-sprite dialog through its public slots and buttons and checks what the user would
 * see. Every test takes a dialog from the fixture, brings in pictures or masks by import, drop,
 * paste or direct setters, then reads back the two image wells, the enabled state of the buttons
 * and the log of messages shown. Answers to questions, file pickers and colour pickers are
 * scripted, and must be queued before the action that asks for them. That message log is shared
 * state: it grows until it is reset, so tests that loop over cases reset it between passes.
 */
#include "media/sprites/spriteadder.h"

#include "framework/controls/colorwell.h"
#include "framework/controls/selectallfield.h"
#include "media/sprites/centercanvas.h"
#include "model/project/conversionmethods.h"
#include "model/pictbuilder.h"
#include "spriteproject.h"
#include "support/exifjpeg.h"
#include "support/openwindow.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <variant>

namespace {

// Both questions are compared by exact equality, so a change of wording in the dialog has to be
// repeated here.
const QString MaskQuestion = QStringLiteral("The picture file contains a mask. Do you want to import the mask?");
const QString SizeQuestion = QStringLiteral(
    "The mask you are importing has a different width and/or height than the sprite picture. Do you want to continue?");

// Gives each test a project holding one sprite, "Hero", which is the name the OK test collides
// with. Dialogs are opened on demand by dialog() and any one left open is closed by the
// destructor.
class SpriteAdderTest : public SpriteProjectTest {
protected:
    SpriteAdderTest() { withSprites({solidSprite("Hero", 4, 4)}); }
    // Runs before the base fixture is torn down, so a dialog a test left open goes while the
    // project it was given still exists. Closing may only post a deferred deletion, and no event
    // loop runs here to deliver it, hence the explicit flush.
    ~SpriteAdderTest() override
    {
        if (SpriteAdder* open = existingWindow<SpriteAdder>())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Hands over the document before the test can touch the dialog. It does not call show(), so a
    // test that depends on visibility has to do that itself.
    SpriteAdder* dialog()
    {
        SpriteAdder* made = openWindow<SpriteAdder>();
        made->setDocument(document);
        return made;
    }
    // Writes a one-colour PNG into the test's directory and returns it as a file; a second call
    // with the same name overwrites the first. Any alpha inside colour is dropped, because only
    // the alpha argument reaches the pixels. The save is checked with EXPECT rather than ASSERT,
    // as ASSERT cannot be used in a function that returns a value.
    FolderItem png(const QString& name, int width, int height, QRgb colour = qRgb(50, 60, 70), int alpha = 255)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha));
        EXPECT_TRUE(image.save(path(name), "PNG"));
        return FolderItem(path(name));
    }
    // Drops the file or the picture on the well, as this program's own drag
    // does; whether the drop was accepted, once what follows it is done.
    static bool drop(QWidget* well, const std::variant<FolderItem, QImage>& item)
    {
        // The events keep only a pointer to this data, so it has to outlive both of them.
        QMimeData data;
        if (const auto* file = std::get_if<FolderItem>(&item))
            data.setUrls({QUrl::fromLocalFile(file->path())});
        else
            data.setImageData(std::get<QImage>(item));
        // Acceptance is checked in two stages. The enter must be accepted even for content that
        // will be refused, so a false result from this helper means the refusal came at the drop
        // itself.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(well, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(well, &event);
        // Runs whatever the drop left queued, so that messages and changed wells are in place when
        // the caller looks at them.
        QCoreApplication::processEvents();
        return event.isAccepted();
    }
    // Searches everything shown since the last reset, not just the latest message, so an earlier
    // question still counts.
    bool asked(const QString& message) const
    {
        for (const auto& shown : ScriptedDialogs::instance().shown()) {
            if (shown.text == message)
                return true;
        }
        return false;
    }
};

TEST_F(SpriteAdderTest, AFreshDialogIsTheEmptyAddDialog)
{
    SpriteAdder* adder = dialog();
    EXPECT_EQ(adder->windowTitle(), QStringLiteral("Add Sprite"));
    EXPECT_TRUE(adder->active);
    EXPECT_FALSE(adder->cancelled);
    EXPECT_EQ(adder->Name->text(), QString());
    EXPECT_EQ(adder->Name->maxLength(), 63);
    EXPECT_EQ(adder->Size->text(), QStringLiteral("0 B"));
    EXPECT_EQ(adder->thewidth->text(), QStringLiteral("0 pixels"));
    EXPECT_EQ(adder->theheight->text(), QStringLiteral("0 pixels"));
    EXPECT_FALSE(adder->scramble->isChecked());
    EXPECT_FALSE(adder->OK->isEnabled());
    // The buttons work in pairs: PushButton1 is on while there is no picture and PushButton2 while
    // there is one. PushButton3 and PushButton4 do the same for the mask.
    EXPECT_TRUE(adder->PushButton1->isEnabled());
    EXPECT_FALSE(adder->PushButton2->isEnabled());
    EXPECT_TRUE(adder->PushButton3->isEnabled());
    EXPECT_FALSE(adder->PushButton4->isEnabled());
    EXPECT_FALSE(adder->Generate->isEnabled());
    EXPECT_EQ(adder->TheSprite->getimage(), nullptr);
}

TEST_F(SpriteAdderTest, AnImportedPictureIsShownCountedAndEnablesOk)
{
    SpriteAdder* adder = dialog();
    adder->ImportSprite(png(QStringLiteral("Wide.png"), 32, 16));
    const PicturePtr picture = adder->TheSprite->getimage();
    ASSERT_NE(picture, nullptr);
    // The PNG is fully opaque, so there is no mask to ask about.
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_EQ(adder->thewidth->text(), QStringLiteral("32 pixels"));
    EXPECT_EQ(adder->theheight->text(), QStringLiteral("16 pixels"));
    // The size shown is that of the picture in its string form, not of the PNG file. Computing the
    // expected text with the same conversion keeps the test independent of how many bytes the
    // encoder produces.
    EXPECT_EQ(adder->Size->text(),
              ConversionMethods::NumberToPrettySize(int32_t(ConversionMethods::PictureToString(picture).size())));
    EXPECT_TRUE(adder->OK->isEnabled());
    EXPECT_FALSE(adder->PushButton1->isEnabled());
    EXPECT_TRUE(adder->PushButton2->isEnabled());
    EXPECT_TRUE(adder->Generate->isEnabled());
}

// The file's own mask is asked about; either way the picture keeps none.
TEST_F(SpriteAdderTest, APicturesOwnMaskIsTakenOnlyWhenWanted)
{
    for (const char* answer : {"Yes", "No"}) {
        SpriteAdder* adder = dialog();
        // A mask already in place makes the two answers distinguishable: "No" must leave this very
        // object, "Yes" must put another in its place. It has the size of the imported picture.
        const PicturePtr earlier = Picture::create(8, 8);
        adder->TheMask->setimage(earlier);
        dialogs().answer(QString::fromLatin1(answer));
        adder->ImportSprite(png(QStringLiteral("Ghost.png"), 8, 8, qRgb(1, 2, 3), 0x80));
        ASSERT_TRUE(asked(MaskQuestion));
        // The question shown last must offer "Yes" as its action and come after exactly one beep.
        EXPECT_EQ(dialogs().shown().back().question.actionCaption, QStringLiteral("Yes"));
        EXPECT_EQ(dialogs().shown().back().beepsBefore, 1);
        ASSERT_NE(adder->TheSprite->getimage(), nullptr);
        EXPECT_FALSE(adder->TheSprite->getimage()->hasMask());
        const PicturePtr mask = adder->TheMask->getimage();
        if (QByteArray(answer) == "Yes") {
            ASSERT_NE(mask, earlier);
            // The mask is the inverse of the alpha: 0x80 is 128, and 255 - 128 gives 127 in each
            // channel.
            EXPECT_EQ(mask->Pixel(0, 0), qRgb(127, 127, 127));
            EXPECT_TRUE(adder->PushButton4->isEnabled());
            EXPECT_FALSE(adder->PushButton3->isEnabled());
            // Generate is off while a mask is present, so an imported mask cannot be overwritten
            // by a generated one from that button.
            EXPECT_FALSE(adder->Generate->isEnabled());
        } else {
            EXPECT_EQ(mask, earlier);
        }
        adder->close();
        // Without the reset, asked() in the second pass would find the question from the first.
        dialogs().reset();
    }
}

// Covers two ways an import can come to nothing, an unreadable file and a cancelled file picker.
// Both disable OK although the old picture stays in the well; only the unreadable file beeps.
TEST_F(SpriteAdderTest, AFailedPictureImportDisablesOkAndKeepsThePicture)
{
    SpriteAdder* adder = dialog();
    adder->ImportSprite(png(QStringLiteral("Ball.png"), 4, 4));
    const PicturePtr kept = adder->TheSprite->getimage();
    const FolderItem text(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.writeAll("not a picture"));
    adder->ImportSprite(text);
    EXPECT_EQ(dialogs().beeps(), 1);
    EXPECT_FALSE(adder->OK->isEnabled());
    EXPECT_EQ(adder->TheSprite->getimage(), kept);

    // A good import turns OK back on, so that the check after the cancelled picker proves
    // something.
    adder->ImportSprite(png(QStringLiteral("Ball.png"), 4, 4));
    ASSERT_TRUE(adder->OK->isEnabled());
    dialogs().answerFile(FolderItem()); // the open dialog cancelled
    // The button is off while a picture is present, and click() does nothing on a disabled button.
    adder->PushButton1->setEnabled(true);
    adder->PushButton1->click();
    EXPECT_FALSE(adder->OK->isEnabled());
    // The count runs on from the unreadable file, so a total of 1 means cancelling added no beep.
    EXPECT_EQ(dialogs().beeps(), 1);
}

// A picture larger than a project keeps, however it comes, is refused with
// the reason and changes nothing.
TEST_F(SpriteAdderTest, APictureTooLargeToKeepIsRefusedWithTheReason)
{
    // One bit a pixel keeps it small.
    QImage huge(8192, 4096, QImage::Format_Mono);
    // 8192 x 4096 is 33554432 pixels, twice the 16777216 allowed, while both sides stay below
    // 32767. It is therefore the pixel count alone that gets the picture refused.
    huge.fill(0);
    ASSERT_TRUE(huge.save(path(QStringLiteral("Huge.png")), "PNG"));
    const FolderItem file(path(QStringLiteral("Huge.png")));
    const FolderItem pict(path(QStringLiteral("Huge.pict")));
    // A PICT file starts with 512 bytes ahead of the picture data. The picture has a header
    // stating its bounds, height before width, and no drawing is added, so the refusal must rest
    // on the stated size.
    ASSERT_TRUE(pict.writeAll(QByteArray(512, '\0') + PictBuilder(2, 0, 0, 4096, 8192).extendedHeader(0, 0, 4096, 8192).finish()));
    const QString refusal = QStringLiteral("The picture is too large (8192 by 4096 pixels).\n\nA picture may hold at "
                                           "most 16777216 pixels, and at most 32767 on a side.");
    // Each entry is one route into the dialog, with a label that names it when an expectation
    // fails. A new route for bringing in pictures belongs in this table.
    const struct {
        const char* way;
        std::function<void(SpriteAdder&)> bring;
    } ways[] = {
        {"picture import", [&](SpriteAdder& adder) { adder.ImportSprite(file); }},
        {"mask import", [&](SpriteAdder& adder) { adder.ImportMask(file); }},
        {"PICT picture import", [&](SpriteAdder& adder) { adder.ImportSprite(pict); }},
        {"PICT mask import", [&](SpriteAdder& adder) { adder.ImportMask(pict); }},
        {"PICT file dropped on the picture", [&](SpriteAdder& adder) { EXPECT_FALSE(drop(adder.ImageWell1, pict)); }},
        {"PICT file dropped on the mask", [&](SpriteAdder& adder) { EXPECT_FALSE(drop(adder.ImageWell2, pict)); }},
        {"picture drop", [&](SpriteAdder& adder) { EXPECT_FALSE(drop(adder.ImageWell1, huge)); }},
        {"mask drop", [&](SpriteAdder& adder) { EXPECT_FALSE(drop(adder.ImageWell2, huge)); }},
        {"paste", [&](SpriteAdder& adder) {
             QGuiApplication::clipboard()->setImage(huge);
             // Paste acts on the current page and is not offered on the first one, so the Picture
             // page has to be chosen beforehand.
             adder.TabPanel1->setCurrentIndex(1);
             adder._EditPaste_Action();
             QGuiApplication::clipboard()->clear();
         }},
    };
    for (const auto& way : ways) {
        dialogs().reset();
        SpriteAdder* adder = dialog();
        // A small picture goes in first so that "changes nothing" can be checked: the same object
        // must still be there afterwards.
        adder->ImportSprite(png(QStringLiteral("Ball.png"), 4, 4));
        const PicturePtr picture = adder->TheSprite->getimage();
        way.bring(*adder);
        // The list must hold this one message and no other. For the mask routes that also shows
        // the limit is applied before the question about differing sizes, which an 8192 by 4096
        // mask on a 4 by 4 picture would otherwise raise.
        EXPECT_EQ(dialogs().texts(), QStringList{refusal}) << way.way;
        EXPECT_EQ(adder->TheSprite->getimage(), picture) << way.way;
        EXPECT_EQ(adder->TheMask->getimage(), nullptr) << way.way;
        adder->close();
        // Delivers pending deletions now, so that a closed dialog does not linger into the next
        // pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A drop is accepted only when its picture lands; a refused one says why
// and leaves the dialog as it was.
TEST_F(SpriteAdderTest, ARefusedDropSaysWhyAndLeavesTheDialogAsItWas)
{
    SpriteAdder* adder = dialog();
    adder->ImportSprite(png(QStringLiteral("Ball.png"), 4, 4));
    const PicturePtr kept = adder->TheSprite->getimage();
    ASSERT_TRUE(adder->OK->isEnabled());
    const FolderItem text(path(QStringLiteral("notes.html")));
    ASSERT_TRUE(text.writeAll("<p>not a picture</p>"));

    // The URL is accepted on entering the well, and the file is found not to be a picture only at
    // the drop.
    EXPECT_FALSE(drop(adder->ImageWell1, text));
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Either that was not a picture, or there is not enough "
                                                            "memory available.\n\nTry upgrading to QuickTime 3.0 or "
                                                            "better or allocating more memory to Viririv and try "
                                                            "again.")});
    EXPECT_EQ(adder->TheSprite->getimage(), kept);
    EXPECT_TRUE(adder->OK->isEnabled());

    dialogs().reset();
    // A good drop replaces the picture already there, without it being cleared first.
    EXPECT_TRUE(drop(adder->ImageWell1, png(QStringLiteral("Other.png"), 3, 2)));
    ASSERT_NE(adder->TheSprite->getimage(), nullptr);
    EXPECT_EQ(adder->TheSprite->getimage()->Width(), 3);
    EXPECT_EQ(dialogs().texts(), QStringList());
}

TEST_F(SpriteAdderTest, AMaskOfAnotherSizeIsTakenOnlyAfterTheQuestion)
{
    SpriteAdder* adder = dialog();
    adder->ImportMask(png(QStringLiteral("Alone.png"), 3, 3, qRgb(0, 0, 0)));
    EXPECT_FALSE(asked(SizeQuestion)); // no picture, no question
    // Takes out the mask just imported; otherwise the null check after "Cancel" could not tell a
    // refused mask from a leftover one.
    adder->PushButton4_Action();
    adder->ImportSprite(png(QStringLiteral("Ball.png"), 4, 4));

    // The picture is 4 by 4 and the mask 2 by 2, so the question is due. "Cancel" must leave the
    // mask well empty.
    dialogs().answer(QStringLiteral("Cancel"));
    adder->ImportMask(png(QStringLiteral("Small.png"), 2, 2, qRgb(0, 0, 0)));
    EXPECT_TRUE(asked(SizeQuestion));
    EXPECT_EQ(adder->TheMask->getimage(), nullptr);

    dialogs().answer(QStringLiteral("OK"));
    adder->ImportMask(png(QStringLiteral("Small.png"), 2, 2, qRgb(0, 0, 0)));
    ASSERT_NE(adder->TheMask->getimage(), nullptr);
    // The accepted mask keeps its own size and is not stretched to the picture's 4 pixels.
    EXPECT_EQ(adder->TheMask->getimage()->Width(), 2);
    EXPECT_FALSE(adder->Generate->isEnabled());
}

TEST_F(SpriteAdderTest, GenerateMasksOutExactlyTheChosenColour)
{
    SpriteAdder* adder = dialog();
    // In a fresh dialog the button is off, so it is forced on and the action is called directly to
    // reach the message behind it.
    adder->Generate->setEnabled(true);
    adder->Generate_Action();
    // value(0) gives an empty string when nothing was shown, so a missing message fails the
    // comparison instead of indexing past the end of the list.
    EXPECT_EQ(dialogs().texts().value(0),
              QStringLiteral("You must import a picture before you can generate a mask for it."));

    const PicturePtr picture = Picture::create(3, 1);
    // The three pixels are the chosen colour, one that differs from it by a single step of green,
    // and an unrelated grey. The middle one would expose any tolerance in the match.
    picture->setPixel(0, 0, qRgb(0, 255, 0));
    picture->setPixel(1, 0, qRgb(0, 254, 0));
    picture->setPixel(2, 0, qRgb(9, 9, 9));
    adder->setPicture(picture);
    // No colour stands for a cancelled picker, after which no mask may appear.
    dialogs().answerColor(std::nullopt);
    adder->Generate_Action();
    EXPECT_EQ(adder->TheMask->getimage(), nullptr);

    dialogs().answerColor(QColor(0, 255, 0));
    adder->Generate_Action();
    const PicturePtr mask = adder->TheMask->getimage();
    ASSERT_NE(mask, nullptr);
    // White marks the pixels that matched and will be transparent, black those that stay. (0, 254,
    // 0) ends up black because the match is exact.
    EXPECT_EQ(mask->Pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(mask->Pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(mask->Pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_TRUE(adder->PushButton4->isEnabled());
    EXPECT_FALSE(adder->Generate->isEnabled());
}

TEST_F(SpriteAdderTest, ClearingThePictureLeavesTheMask)
{
    SpriteAdder* adder = dialog();
    adder->ImportSprite(png(QStringLiteral("Ball.png"), 4, 4));
    adder->PushButton2_Action();
    EXPECT_EQ(adder->TheSprite->getimage(), nullptr);
    EXPECT_FALSE(adder->OK->isEnabled());
    EXPECT_TRUE(adder->PushButton1->isEnabled());
    // Clearing the picture does not turn Generate off. Its action still checks for a picture
    // itself and answers with a message when there is none.
    EXPECT_TRUE(adder->Generate->isEnabled());
    EXPECT_EQ(adder->thewidth->text(), QStringLiteral("0 pixels"));

    // The second half repeats the clearing with a mask in place; the same mask object must survive
    // it.
    const PicturePtr mask = Picture::create(4, 4);
    adder->setPicture(Picture::create(4, 4));
    adder->setMask(mask);
    adder->PushButton2_Action();
    EXPECT_EQ(adder->TheMask->getimage(), mask);
}

TEST_F(SpriteAdderTest, OkRefusesAnEmptyOrTakenName)
{
    // A null refusal means the name is accepted. "HERO" collides with "Hero" because case is
    // ignored, while "hero" passes when the sprite being edited was itself called "Hero". A single
    // space passes too, since only an empty name counts as missing.
    const struct {
        const char* name;
        const char* original;
        const char* refusal;
    } cases[] = {
        {"", "", "You must name your sprite before you can add it."},
        {"HERO", "", "A sprite named \"HERO\" already exists.\n\nPlease enter a different name."},
        {"hero", "Hero", nullptr},
        {" ", "", nullptr},
        {"Villain", "", nullptr},
    };
    for (const auto& c : cases) {
        SpriteAdder* adder = dialog();
        adder->setPicture(Picture::create(2, 2));
        adder->OriginalName = QString::fromUtf8(c.original);
        adder->Name->setText(QString::fromUtf8(c.name));
        // Starts away from the first page, so that a refusal can be seen to bring back page 0.
        adder->TabPanel1->setCurrentIndex(2);
        // The outcome is read from visibility: an accepted name hides the dialog and a refused one
        // leaves it up. That only means something if it was shown to begin with.
        adder->show();
        adder->OK->click();
        if (c.refusal) {
            EXPECT_EQ(dialogs().texts().value(0), QString::fromUtf8(c.refusal)) << c.name;
            EXPECT_TRUE(adder->isVisible()) << c.name;
            EXPECT_EQ(adder->TabPanel1->currentIndex(), 0);
        } else {
            EXPECT_TRUE(dialogs().shown().empty()) << c.name;
            EXPECT_FALSE(adder->isVisible()) << c.name;
        }
        EXPECT_FALSE(adder->cancelled);
        adder->close();
        dialogs().reset();
    }
}

TEST_F(SpriteAdderTest, ThePreviewShowsThePictureThroughItsMask)
{
    SpriteAdder* adder = dialog();
    adder->TabPanel1->setCurrentIndex(3);
    // isHidden() is used because the dialog was never shown, and isVisible() would be false for
    // all its children whatever their own state.
    EXPECT_FALSE(adder->StaticText2->isHidden());
    EXPECT_EQ(adder->Canvas2->getimage(), nullptr);

    // Choosing the page that is already current emits no change signal, so the test leaves the
    // preview and enters it again once picture and mask are set.
    adder->TabPanel1->setCurrentIndex(0);
    adder->setPicture(Picture::create(4, 4));
    const PicturePtr mask = Picture::create(4, 4);
    // Only this pixel is black. The composite must be opaque there and fully transparent at (0,
    // 0), which is left as created.
    mask->setPixel(1, 1, qRgb(0, 0, 0));
    adder->setMask(mask);
    adder->TabPanel1->setCurrentIndex(3);
    EXPECT_TRUE(adder->StaticText2->isHidden());
    const PicturePtr preview = adder->Canvas2->getimage();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(qAlpha(preview->composited().pixel(1, 1)), 255);
    EXPECT_EQ(qAlpha(preview->composited().pixel(0, 0)), 0);

    dialogs().answerColor(QColor(10, 20, 30));
    adder->Canvas1->chooseColor();
    EXPECT_EQ(adder->previewBackground(), QColor(10, 20, 30));
}

TEST_F(SpriteAdderTest, PasteIsOfferedOnlyWhereItCanSucceed)
{
    SpriteAdder* adder = dialog();
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(qRgb(200, 0, 0));
    QGuiApplication::clipboard()->setImage(image);
    EXPECT_FALSE(adder->CanPaste()); // the Info page
    adder->TabPanel1->setCurrentIndex(2);
    EXPECT_FALSE(adder->CanPaste()); // a mask without a picture
    adder->TabPanel1->setCurrentIndex(1);
    ASSERT_TRUE(adder->CanPaste());
    adder->_EditPaste_Action();
    ASSERT_NE(adder->TheSprite->getimage(), nullptr);
    EXPECT_EQ(adder->TheSprite->getimage()->Pixel(4, 4), qRgb(200, 0, 0));
    EXPECT_TRUE(adder->OK->isEnabled());

    // On the preview page a paste goes to the mask, which is allowed now that there is a picture.
    // The width of 5 shows where the image landed.
    adder->TabPanel1->setCurrentIndex(3);
    ASSERT_TRUE(adder->CanPaste());
    adder->_EditPaste_Action();
    EXPECT_EQ(adder->TheMask->getimage()->Width(), 5);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(adder->CanPaste());
}

// Another program's picture pasted on the Picture page is read as the file
// of its bytes is imported: turned upright, its transparency the mask. The
// paste takes that mask unasked, as the import does when the author wants it.
TEST_F(SpriteAdderTest, APastedPictureIsTakenAsTheSameFileImported)
{
    // Opaque except for one fully transparent pixel and one at alpha 0x40, so that partial
    // transparency is part of the comparison as well.
    QImage ghost(6, 4, QImage::Format_ARGB32);
    ghost.fill(qRgba(10, 20, 30, 255));
    ghost.setPixel(1, 1, qRgba(0, 0, 0, 0));
    ghost.setPixel(2, 1, qRgba(40, 50, 60, 0x40));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ghost.save(&png, "PNG"));
    // An orientation of 0 means there is no turning to check. The masked flag decides both whether
    // the import must ask and whether a mask must result.
    const struct {
        const char* name;
        QString format;
        QByteArray bytes;
        quint16 orientation;  // a JPEG's
        bool masked;
    } cases[] = {
        {"a camera's JPEG turned clockwise", QStringLiteral("image/jpeg"), ExifJpeg::bytes(6), 6, false},
        {"a camera's JPEG turned anticlockwise", QStringLiteral("image/jpeg"), ExifJpeg::bytes(8), 8, false},
        {"a transparent PNG", QStringLiteral("image/png"), png.data(), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holds what a dialog ended up with, so that it can be compared after that dialog has been
        // closed and deleted.
        struct Taken {
            QStringList told;
            PicturePtr picture;
            PicturePtr mask;
        };
        // Runs one route in a new dialog under the same conditions as the other. "Yes" is queued
        // for both although only the import of a transparent file uses it; the empty message list
        // of the paste shows it never asked.
        const auto take = [&](const std::function<void(SpriteAdder&)>& bring) {
            dialogs().reset();
            dialogs().answer(QStringLiteral("Yes"));
            SpriteAdder* adder = dialog();
            adder->TabPanel1->setCurrentIndex(1);
            bring(*adder);
            const Taken taken{dialogs().texts(), adder->TheSprite->getimage(), adder->TheMask->getimage()};
            adder->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return taken;
        };
        // The name has no extension, so the format has to be recognised from the bytes.
        const FolderItem file(path(QStringLiteral("Brought")));
        ASSERT_TRUE(file.writeAll(c.bytes));
        const Taken imported = take([&](SpriteAdder& adder) { adder.ImportSprite(file); });
        const Taken pasted = take([&](SpriteAdder& adder) {
            auto* data = new QMimeData;
            data->setData(c.format, c.bytes);
            // The clipboard takes ownership of the data, so it must not be deleted here.
            QGuiApplication::clipboard()->setMimeData(data);
            // A failure here leaves only this lambda. take() still returns, and the null check on
            // the pasted picture then stops the test.
            ASSERT_TRUE(adder.CanPaste());
            adder._EditPaste_Action();
        });
        QGuiApplication::clipboard()->clear();

        ASSERT_NE(pasted.picture, nullptr);
        EXPECT_FALSE(pasted.picture->hasMask());
        EXPECT_EQ(pasted.picture->image(), imported.picture->image());
        EXPECT_EQ(imported.told, c.masked ? QStringList{MaskQuestion} : QStringList());
        EXPECT_EQ(pasted.told, QStringList());
        ASSERT_EQ(pasted.mask != nullptr, c.masked);
        if (pasted.mask) {
            EXPECT_EQ(pasted.mask->image(), imported.mask->image());
            // As with the imported mask, the value is 255 minus alpha: 0 gives white at (1, 1),
            // 255 gives black at (0, 0).
            EXPECT_EQ(pasted.mask->Pixel(1, 1), qRgb(255, 255, 255));
            EXPECT_EQ(pasted.mask->Pixel(0, 0), qRgb(0, 0, 0));
        }
        if (c.orientation)
            EXPECT_TRUE(ExifJpeg::looksLike(pasted.picture->image(), ExifJpeg::upright(c.orientation)));
    }
}

TEST_F(SpriteAdderTest, TheModalRunEndsWithOkOrCancel)
{
    for (const bool cancel : {false, true}) {
        SpriteAdder* adder = dialog();
        // ShowModal() blocks, so the clicks have to be queued beforehand and run inside its event
        // loop. The picture is set before the click because OK is disabled without one.
        QTimer::singleShot(0, adder, [adder, cancel] {
            adder->Name->setText(QStringLiteral("Villain"));
            adder->setPicture(Picture::create(3, 3));
            (cancel ? adder->PushButton6 : adder->OK)->click();
        });
        adder->ShowModal();
        EXPECT_FALSE(adder->isVisible());
        // The dialog is hidden but not yet closed by the test, so the flag can still be read. It
        // is what tells the caller of the modal run which button ended it.
        EXPECT_EQ(adder->cancelled, cancel);
        adder->close();
    }
}

} // namespace
