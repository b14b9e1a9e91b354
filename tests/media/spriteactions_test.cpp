/*
 * Runs the sprite actions for adding, editing, removing, importing and exporting against a real
 * project document and checks what they leave behind. Add and Edit run the sprite dialog inside
 * the call, so whatever a test wants done in that dialog, or answered in a prompt or file dialog,
 * is queued before the action is called. Afterwards the tests compare the project's sprites, the
 * browser's selection, the document's changed flag and the messages shown. Sprites in the project
 * are counted from 1, while the browser's selected row is counted from 0 and is -1 when nothing is
 * selected.
 */
#include "media/sprites/spriteactions.h"

#include "framework/files/binarystream.h"
#include "framework/controls/selectallfield.h"
#include "media/sprites/centercanvas.h"
#include "media/sprites/spriteadder.h"
#include "media/sprites/spritebrowser.h"
#include "model/pict/pictcodec.h"
#include "spriteproject.h"
#include "support/openwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <functional>

namespace {

// Supplies a sprite browser in a bare widget that stands in for the palette. The widget owns the
// browser and its scroll bar as Qt children, so the browser pointer is good only while holder
// lives, and is null until showBrowser() has run.
class SpriteActionsTest : public SpriteProjectTest {
protected:
    // Destroys the browser first. Left to the implicit order, adderSlot would go before holder,
    // and here the browser also goes before the base class is torn down.
    ~SpriteActionsTest() override { holder.reset(); }

    // The browser as the palette holds it, on the project's sprites.
    void showBrowser()
    {
        // Calling this again would destroy the earlier browser together with its widget.
        holder = std::make_unique<QWidget>();
        auto* bar = new QScrollBar(Qt::Vertical, holder.get());
        browser = new SpriteBrowser(holder.get());
        browser->setDocument(&document);
        browser->setGeometry(0, 0, 173, 202);
        // Connected before show(), so that an Open emitted while the widget is being shown already
        // hands over the scroll bar.
        QObject::connect(browser, &SpriteBrowser::Open, [this, bar] { browser->myBar = bar; });
        holder->show();
    }
    // Runs the step on the sprite dialog once it is up.
    static void whenDialogShows(std::function<void(SpriteAdder&)> step)
    {
        // The timer fires once an event loop runs, which is the one the action starts for its
        // dialog. The step is copied into the timer because the parameter is gone by then. If no
        // dialog is up at that moment the step is skipped silently, so a test has to check an
        // effect of its step.
        QTimer::singleShot(0, [step] {
            if (SpriteAdder* dialog = existingWindow<SpriteAdder>())
                step(*dialog);
        });
    }
    QStringList names()
    {
        // Follows the project's order, so a check on this list also checks where a sprite was
        // placed.
        QStringList list;
        for (const QVSpritePtr& sprite : existingWindow<MainWin>()->cardDocument().project()->Sprites)
            list << QString::fromUtf8(sprite->Name);
        return list;
    }
    FolderItem png(const QString& name, int alpha)
    {
        QImage image(6, 4, QImage::Format_ARGB32);
        image.fill(qRgba(20, 40, 60, alpha));
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function
        // must return one.
        EXPECT_TRUE(image.save(path(name), "PNG"));
        return FolderItem(path(name));
    }

    std::unique_ptr<QWidget> holder;
    SpriteBrowser* browser = nullptr;
    WindowSlot<SpriteAdder> adderSlot;
};

TEST_F(SpriteActionsTest, AddingAppendsTheDialogsSpriteWithoutSelectingIt)
{
    MainWin* window = withSprites({solidSprite("Hero", 4, 4)});
    showBrowser();
    const PicturePtr picture = Picture::create(5, 5);
    // Has to come before AddSprite, which returns only after the dialog has been dismissed.
    whenDialogShows([&](SpriteAdder& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Sprite"));
        dialog.Name->setText(QStringLiteral("Villain"));
        dialog.setPicture(picture);
        dialog.scramble->setChecked(true);
        dialog.OK->click();
    });
    QSignalSpy announced(&document, &ProjectDocument::mediaChanged);
    SpriteActions::AddSprite(document, *browser, adderSlot);
    EXPECT_EQ(announced.count(), 1);
    ASSERT_EQ(names(), QStringList({QStringLiteral("Hero"), QStringLiteral("Villain")}));
    EXPECT_EQ(window->cardDocument().project()->Sprites[2]->MyPicture, picture);
    EXPECT_EQ(window->cardDocument().project()->Sprites[2]->MyMask, nullptr);
    EXPECT_TRUE(window->cardDocument().project()->Sprites[2]->scrambled);
    EXPECT_TRUE(document.changed());
    // The new sprite sits in row 1, yet the browser still has no selection.
    EXPECT_EQ(browser->selected, -1);
    EXPECT_FALSE(browser->thumbnail(window->cardDocument().project()->Sprites[2]).isNull());
    EXPECT_EQ(existingWindow<SpriteAdder>(), nullptr);

    document.setChanged(false);
    // Second pass, dismissed without OK: the list stays at two sprites, the document stays
    // unchanged and the announcement count stays at the 1 of the first pass.
    whenDialogShows([](SpriteAdder& dialog) { dialog.PushButton6->click(); });
    SpriteActions::AddSprite(document, *browser, adderSlot);
    EXPECT_EQ(names().size(), 2);
    EXPECT_FALSE(document.changed());
    EXPECT_EQ(announced.count(), 1);
}

// The dialog closed from outside while it is up, as opening another project
// closes it: nothing is taken from it, adding or editing, and it goes once
// its run has ended.
TEST_F(SpriteActionsTest, ADialogClosedWhileUpTakesNothing)
{
    withSprites({solidSprite("Hero", 4, 4)});
    showBrowser();
    const struct {
        const char* name;
        std::function<void()> run;
    } runs[] = {
        {"adding", [this] { SpriteActions::AddSprite(document, *browser, adderSlot); }},
        {"editing",
         [this] {
             // Editing works on the selected row, here Hero. Adding needs no selection.
             browser->selected = 0;
             SpriteActions::EditSprite(document, *browser, adderSlot);
         }},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        QPointer<SpriteAdder> shown;
        whenDialogShows([&shown](SpriteAdder& dialog) {
            shown = &dialog;
            // Name and picture are both filled in, so a dialog that was wrongly accepted would
            // show up as a new or renamed sprite.
            dialog.Name->setText(QStringLiteral("Villain"));
            dialog.setPicture(Picture::create(5, 5));
            dialog.close();
        });
        r.run();
        // Still alive right after the call, because the dialog is deleted later and not during its
        // own run.
        EXPECT_NE(shown, nullptr);
        EXPECT_EQ(names(), QStringList{QStringLiteral("Hero")});
        EXPECT_FALSE(document.changed());
        // No event loop is running here, so the pending deletion has to be delivered by hand
        // before the pointer can be seen to clear.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull());
    }
}

TEST_F(SpriteActionsTest, AFullProjectRefusesAddingAndImportingBeforeAnyDialog)
{
    MainWin* window = withSprites({});
    const QVSpritePtr one = solidSprite("Same", 1, 1);
    // Fills all places but one, 65534 of 65535. The same sprite object is appended each time,
    // which keeps the setup cheap.
    for (int i = 0; i < SpriteActions::MaximumSprites - 1; ++i)
        window->cardDocument().project()->Sprites.append(one);
    showBrowser();
    // Takes the last free place, showing that the limit itself is still allowed and that a free
    // name raises no prompt.
    SpriteActions::ImportSprite(document, *browser, png(QStringLiteral("Last.png"), 255), nullptr);
    ASSERT_EQ(window->cardDocument().project()->Sprites.count(), 65535);
    EXPECT_TRUE(dialogs().shown().empty());

    // No step is queued to dismiss a dialog, so the refusal has to come before one opens. The two
    // calls give exactly two messages.
    SpriteActions::AddSprite(document, *browser, adderSlot);
    SpriteActions::ImportSprite(document, *browser, FolderItem(), nullptr);
    EXPECT_EQ(dialogs().texts(), QStringList(2, QStringLiteral("You may not have more than 65535 sprites in a project.")));
    EXPECT_EQ(window->cardDocument().project()->Sprites.count(), 65535);
    window->cardDocument().project()->Sprites.clear();
}

TEST_F(SpriteActionsTest, RemovingAsksThenClosesTheGap)
{
    MainWin* window = withSpriteCount(5);
    showBrowser();
    QSignalSpy changes(browser, &SpriteBrowser::SelectionChanged);
    // Row 1 is S2, the project's second sprite.
    browser->selected = 1;
    dialogs().answer(QStringLiteral("Cancel"));
    SpriteActions::RemoveSprite(document, *browser);
    EXPECT_EQ(dialogs().shown().back().text, QStringLiteral("Are you sure you wish to remove the sprite \"S2\"?"));
    EXPECT_EQ(dialogs().shown().back().question.explanation, QStringLiteral("This operation cannot be undone."));
    EXPECT_EQ(window->cardDocument().project()->Sprites.count(), 5);
    EXPECT_FALSE(document.changed());

    // No answer is queued this time, and the removal goes ahead. The row number stays 1 and now
    // names S3, which moved up into the gap.
    SpriteActions::RemoveSprite(document, *browser);
    EXPECT_EQ(names(), QStringList({"S1", "S3", "S4", "S5"}));
    EXPECT_EQ(browser->selected, 1);
    EXPECT_EQ(browser->SelectedName(), QStringLiteral("S3"));
    EXPECT_TRUE(document.changed());

    // Row 3 is S5. With nothing after it to move up, the selection falls back to row 2, S4.
    browser->selected = 3;
    SpriteActions::RemoveSprite(document, *browser); // the last one
    EXPECT_EQ(browser->selected, 2);
    EXPECT_EQ(browser->SelectedName(), QStringLiteral("S4"));
    // Empties the list from its end: the selection goes from 2 to 1, to 0, and then to -1.
    for (int i = 0; i < 3; ++i)
        SpriteActions::RemoveSprite(document, *browser);
    EXPECT_EQ(window->cardDocument().project()->Sprites.count(), 0);
    EXPECT_EQ(browser->selected, -1);
    // Equals the number of removals that moved the row: 3 to 2, 2 to 1, 1 to 0 and 0 to -1. The
    // first removal kept row 1.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(SpriteActionsTest, EditingStoresTheDialogsResultsAndRenamesReferences)
{
    QVSpritePtr hero = solidSprite("Hero", 4, 4, qRgb(1, 1, 1), 0);
    // These values have no part in the dialog step below. They are set so that the checks
    // afterwards can tell whether an edit keeps them.
    hero->x = 12;
    hero->hidden = true;
    hero->XFlipped = true;
    MainWin* window = withSprites({solidSprite("First", 2, 2), hero});
    // Written in lower case on purpose: the rename must find the reference whatever its case, and
    // writes the new name in its place.
    window->cardDocument().project()->Cards[1]->Scripts[0] = "CREATESPRITE 1, \"hero\"";
    showBrowser();
    browser->selected = 1;
    browser->Draw();
    const PicturePtr newPicture = Picture::create(7, 7);
    whenDialogShows([&](SpriteAdder& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Sprite"));
        EXPECT_EQ(dialog.Name->text(), QStringLiteral("Hero"));
        EXPECT_EQ(dialog.Name->selectedText(), QStringLiteral("Hero"));
        EXPECT_EQ(dialog.OriginalName, QStringLiteral("Hero"));
        // Compared while the dialog is up, when the sprite still has its old mask.
        EXPECT_EQ(dialog.TheMask->getimage(), hero->MyMask);
        EXPECT_TRUE(dialog.OK->isEnabled());
        EXPECT_FALSE(dialog.PushButton1->isEnabled());
        EXPECT_TRUE(dialog.PushButton4->isEnabled());
        EXPECT_FALSE(dialog.Generate->isEnabled());
        EXPECT_EQ(dialog.thewidth->text(), QStringLiteral("4 pixels"));
        dialog.Name->setText(QStringLiteral("Knight"));
        dialog.setPicture(newPicture);
        // Drops the mask, which is why the stored sprite has none afterwards.
        dialog.PushButton4_Action();
        dialog.OK->click();
    });
    SpriteActions::EditSprite(document, *browser, adderSlot);
    // The edit changes the sprite object in place, so other holders of the pointer see the new
    // name and picture.
    ASSERT_EQ(window->cardDocument().project()->Sprites[2], hero);
    EXPECT_EQ(hero->Name, QByteArray("Knight"));
    EXPECT_EQ(hero->MyPicture, newPicture);
    EXPECT_EQ(hero->MyMask, nullptr);
    EXPECT_EQ(hero->x, 12);
    EXPECT_TRUE(hero->hidden);
    EXPECT_TRUE(hero->XFlipped);
    EXPECT_EQ(window->cardDocument().project()->Cards[1]->Scripts[0], QByteArray("CREATESPRITE 1, \"Knight\""));
    EXPECT_TRUE(document.changed());
    EXPECT_EQ(browser->thumbnail(hero).size(), QSize(76, 76));

    document.setChanged(false);
    // A changed name is thrown away when the dialog is dismissed without OK.
    whenDialogShows([](SpriteAdder& dialog) {
        dialog.Name->setText(QStringLiteral("Other"));
        dialog.PushButton6->click();
    });
    SpriteActions::EditSprite(document, *browser, adderSlot);
    EXPECT_EQ(hero->Name, QByteArray("Knight"));
    EXPECT_FALSE(document.changed());
}

TEST_F(SpriteActionsTest, ImportingAsksForAFreeName)
{
    MainWin* window = withSprites({solidSprite("Ghost", 2, 2), solidSprite("Taken", 2, 2)});
    showBrowser();
    // Three answers lead to four messages. "taken" clashes with "Taken" despite its case, the
    // empty text gets a notice of its own followed by the previous question again, and "Spectre"
    // is free.
    dialogs().answerText(QStringLiteral("taken"));
    dialogs().answerText(QString());
    dialogs().answerText(QStringLiteral("Spectre"));
    SpriteActions::ImportSprite(document, *browser, png(QStringLiteral("Ghost.png"), 0x80), nullptr);
    const QString ask = QStringLiteral(" already exists. Enter a new name below or cancel.");
    EXPECT_EQ(dialogs().texts(),
              QStringList({QStringLiteral("A sprite named \"Ghost\"") + ask, QStringLiteral("A sprite named \"taken\"") + ask,
                           QStringLiteral("You must enter a name, or cancel importing the sprite."),
                           QStringLiteral("A sprite named \"taken\"") + ask}));
    EXPECT_EQ(dialogs().shown()[0].textPrompt.title, QStringLiteral("Duplicate Sprite Name"));
    EXPECT_EQ(dialogs().shown()[0].textPrompt.maximumLength, 63);
    ASSERT_EQ(names().size(), 3);
    const QVSpritePtr added = window->cardDocument().project()->Sprites[3];
    EXPECT_EQ(added->Name, QByteArray("Spectre"));
    // The half-transparent PNG is split on import: its alpha becomes the sprite's separate mask,
    // and the picture itself carries none.
    ASSERT_NE(added->MyMask, nullptr);
    EXPECT_FALSE(added->MyPicture->hasMask());
    EXPECT_FALSE(added->scrambled);
    EXPECT_TRUE(document.changed());

    document.setChanged(false);
    dialogs().reset();
    // No value means the prompt was cancelled, unlike the empty text above, which is refused and
    // asked again.
    dialogs().answerText(std::nullopt);
    SpriteActions::ImportSprite(document, *browser, png(QStringLiteral("Ghost.png"), 255), nullptr);
    EXPECT_EQ(names().size(), 3);
    EXPECT_FALSE(document.changed());
}

TEST_F(SpriteActionsTest, ImportingASpriteFileOrARefusedFile)
{
    MainWin* window = withSprites({});
    showBrowser();
    QImage picture(3, 3, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 128, 0));
    QImage mask(3, 3, QImage::Format_ARGB32);
    mask.fill(qRgb(0, 0, 0));
    // A single white pixel in a black mask, so that a lost or inverted mask would be noticed.
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    BinaryStream stream;
    // A sprite file holds the name as a length-prefixed string, then the picture and the mask,
    // each preceded by its size in bytes.
    stream.WritePString("Frog");
    stream.WriteUInt32(quint32(PictCodec::encode(picture).size()));
    stream.Write(PictCodec::encode(picture));
    stream.WriteUInt32(quint32(PictCodec::encode(mask).size()));
    stream.Write(PictCodec::encode(mask));
    const FolderItem spriteFile(path(QStringLiteral("frog file.qvsprite")));
    ASSERT_TRUE(spriteFile.writeAll(stream.data()));
    dialogs().answerFile(spriteFile);
    // The given file does not exist, so the action asks for one and receives the sprite file
    // queued above.
    SpriteActions::ImportSprite(document, *browser, FolderItem(path(QStringLiteral("gone.png"))), nullptr);
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::OpenFile);
    EXPECT_EQ(dialogs().shown()[0].nameFilters,
              QStringList({QStringLiteral("Sprites (*.qvsprite)"), QStringLiteral("PNG pictures (*.png)"),
                           QStringLiteral("TIFF pictures (*.tif *.tiff)")}));
    // The name comes from inside the file, not from the file name "frog file".
    ASSERT_EQ(names(), QStringList({QStringLiteral("Frog")}));
    EXPECT_EQ(window->cardDocument().project()->Sprites[1]->MyMask->Pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(window->cardDocument().project()->Sprites[1]->MyMask->Pixel(1, 1), qRgb(0, 0, 0));

    document.setChanged(false);
    dialogs().reset();
    const FolderItem damaged(path(QStringLiteral("Broken.qvsprite")));
    // Twenty bytes reach only into the picture: the name takes 5 and the size 4, which leaves 11
    // bytes of picture data.
    ASSERT_TRUE(damaged.writeAll(stream.data().left(20)));
    SpriteActions::ImportSprite(document, *browser, damaged, nullptr);
    const FolderItem text(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.writeAll("words"));
    SpriteActions::ImportSprite(document, *browser, text, nullptr);
    EXPECT_EQ(dialogs().texts(),
              QStringList({QStringLiteral("\"Broken.qvsprite\" is a damaged Viririv Sprite file.\n\n"
                                          "The file ends inside the sprite's picture. Nothing was imported."),
                           QStringLiteral("\"notes.txt\" is not a picture or Viririv Sprite file.")}));
    EXPECT_EQ(names().size(), 1);
    EXPECT_FALSE(document.changed());
}

TEST_F(SpriteActionsTest, ExportSuggestsTheNameAndChangesNothing)
{
    MainWin* window = withSprites({solidSprite("Ball", 3, 3, qRgb(5, 6, 7), 255)});
    // With no file answered, this shows only what the save dialog proposes.
    SpriteActions::ExportSprite(*window->cardDocument().project()->Sprites[1]);
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::SaveFile);
    EXPECT_EQ(dialogs().shown()[0].text, QStringLiteral("Export Sprite as PNG"));
    EXPECT_EQ(dialogs().shown()[0].suggestedName, QStringLiteral("Ball.png"));

    const FolderItem target(path(QStringLiteral("Out.png")));
    dialogs().answerFile(target);
    SpriteActions::ExportSprite(*window->cardDocument().project()->Sprites[1]);
    const QImage written(target.path());
    ASSERT_FALSE(written.isNull());
    // The colour is kept while the 255 given to solidSprite comes out as alpha 0: white in a mask
    // means transparent.
    EXPECT_EQ(written.pixel(1, 1), qRgba(5, 6, 7, 0));
    EXPECT_FALSE(document.changed());
}

} // namespace
