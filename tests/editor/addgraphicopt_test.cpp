/*
 * Drives the dialog that places a picture on the current card and checks the card's pixels after a
 * choice, OK or Cancel. The fixture opens a project whose first card may hold a grey picture and
 * hands the dialog a marked picture, whose colours tell which source pixel landed where. The
 * dialog previews on the card itself, so the tests read the card while it is still open. The
 * remembered placement and the clipboard outlive a test, so the fixture clears them.
 */
#include "editor/effects/addgraphicopt.h"
#include "editorfixture.h"
#include "framework/windows/menuhandlers.h"
#include "model/project/conversionmethods.h"
#include "support/openwindow.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>

namespace {
// Blue is 90 here and 200 in a marked picture, so a base pixel is not mistaken for a placed one.
const QRgb kBase = qRgb(90, 90, 90);

// A picture whose pixel (x, y) is (x, y, 200), so a pixel tells where it came from.
PicturePtr marked(int width, int height)
{
    // A colour channel holds 0 to 255, so coordinates wrap: x = 300 is stored as 300 % 256 = 44.
    // Tests on wide pictures must expect the wrapped value.
    auto picture = Picture::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture->setPixel(x, y, qRgb(x % 256, y % 256, 200));
    return picture;
}

// The card editor window whose first card holds a grey canvas-size picture,
// or none; the remembered placement starts at 0.
class PlacementTest : public EditorTest {
protected:
    PlacementTest() { ConversionMethods::ImpLast = 0; }
    ~PlacementTest() override
    {
        // Looked up afresh because a test may have closed the dialog already; deleting a null
        // pointer does nothing.
        delete existingWindow<AddGraphicOpt>();
        ConversionMethods::ImpLast = 0;
        QGuiApplication::clipboard()->clear();
    }

    MainWin* openProject(bool withPicture = true)
    {
        auto project = cardProject(2);
        window = open(project);
        if (withPicture) {
            former = Picture::create(W(), H());
            former->image().fill(kBase);
            window->CurrentCard()->Picture = former;
        }
        // Starts without an undo picture, so one found later was put there by the dialog or by the
        // test.
        window->cardDocument().setUndoPicture(nullptr);
        return window;
    }
    WindowSlot<AddGraphicOpt> placement;
    int W() const { return window->canvas()->width(); }
    int H() const { return window->canvas()->height(); }

    AddGraphicOpt* place(const PicturePtr& picture)
    {
        AddGraphicOpt::Place(placement, window->cardDocument(), window->canvas()->size(), picture, false);
        return existingWindow<AddGraphicOpt>();
    }
    QRgb at(int x, int y) const { return window->CurrentCard()->Picture->Pixel(x, y); }
    // A closed window may only be scheduled for deletion. Delivering the deferred deletes here
    // destroys it at once, without waiting for an event loop, so the lookup then tells whether it
    // really went.
    static bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return existingWindow<AddGraphicOpt>() == nullptr;
    }

    MainWin* window = nullptr;
    PicturePtr former;
};
}

TEST_F(PlacementTest, OpensOnTheRememberedPlacementAndPreviewsOnTheCard)
{
    openProject();
    AddGraphicOpt* dialog = place(marked(20, 10));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Picture Options"));
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->size(), QSize(340, 92));
    EXPECT_EQ(dialog->PlaceChoice->count(), 8);
    EXPECT_EQ(dialog->PlaceChoice->itemText(7), QStringLiteral("Do not modify"));
    EXPECT_EQ(dialog->PlaceChoice->currentIndex(), 0);
    EXPECT_EQ(dialog->OldMainWinPicture, former);
    EXPECT_EQ(window->CurrentCard()->Picture, dialog->TempPic);
    // The former picture becomes the undo picture as soon as the preview is up, before OK, while
    // the project stays unaltered until then.
    EXPECT_EQ(window->cardDocument().undoPicture(), former);
    // The picture is 20 by 10, so (19, 9) is its last pixel and (20, 9) lies just outside it.
    EXPECT_EQ(at(19, 9), qRgb(19, 9, 200));
    EXPECT_EQ(at(20, 9), kBase);
    EXPECT_EQ(former->Pixel(0, 0), kBase); // the former picture is never drawn into
    EXPECT_FALSE(window->GetAltered());

    dialog->PlaceChoice->setCurrentIndex(5);
    dialog->PushButton1->click();
    EXPECT_TRUE(gone());
    EXPECT_EQ(ConversionMethods::ImpLast, 5);
    EXPECT_TRUE(window->GetAltered());
    dialog = place(marked(20, 10));
    EXPECT_EQ(dialog->PlaceChoice->currentIndex(), 5);
    // Row 2 is chosen but cancelled, so the remembered row stays at the 5 that OK stored.
    dialog->PlaceChoice->setCurrentIndex(2);
    dialog->PushButton2->click();
    EXPECT_TRUE(gone());
    EXPECT_EQ(ConversionMethods::ImpLast, 5);
}

TEST_F(PlacementTest, EachPlacementPutsThePictureWhereItsRowSays)
{
    openProject();
    const PicturePtr picture = marked(20, 10);
    AddGraphicOpt* dialog = place(picture);
    // Half the canvas less half the picture, cut to a whole number: a canvas 513 wide gives 256.5
    // - 10 = 246.5, so 246.
    const int cx = int(W() / 2.0 - 10);
    const int cy = int(H() / 2.0 - 5);
    const struct {
        int row;
        QPoint corner; // where the picture's (0, 0) lands
    } rows[] = {{0, {0, 0}}, {1, {W() - 20, 0}}, {2, {0, H() - 10}}, {3, {W() - 20, H() - 10}}, {4, {cx, cy}}};
    for (const auto& r : rows) {
        dialog->PlaceChoice->setCurrentIndex(r.row);
        SCOPED_TRACE(r.row);
        EXPECT_EQ(at(r.corner.x(), r.corner.y()), qRgb(0, 0, 200));
        EXPECT_EQ(at(r.corner.x() + 19, r.corner.y() + 9), qRgb(19, 9, 200));
        // Only the last placement is on the card.
        int placed = 0;
        // Counts the corners that show the picture's (0, 0). A preview drawn over the one before,
        // and not over the base, would leave earlier corners behind and count more than one.
        for (const auto& other : rows)
            placed += at(other.corner.x(), other.corner.y()) == qRgb(0, 0, 200);
        EXPECT_EQ(placed, 1);
    }
    dialog->PlaceChoice->setCurrentIndex(5); // tiled edge to edge, base gone
    EXPECT_EQ(window->CurrentCard()->Picture->Width(), W());
    // Tiles are 20 by 10, so (20, 10) is the first pixel of the second tile in the second row.
    EXPECT_EQ(at(20, 10), qRgb(0, 0, 200));
    EXPECT_EQ(at(W() - 1, H() - 1), qRgb((W() - 1) % 20, (H() - 1) % 10, 200));

    dialog->PlaceChoice->setCurrentIndex(6); // stretched over the canvas
    EXPECT_EQ(at(0, 0), qRgb(0, 0, 200));
    // Red holds the source x and green the source y, so the canvas's last pixel must come from the
    // picture's last, (19, 9).
    EXPECT_EQ(qRed(at(W() - 1, H() - 1)), 19);
    EXPECT_EQ(qGreen(at(W() - 1, H() - 1)), 9);

    dialog->PlaceChoice->setCurrentIndex(7); // the picture itself
    EXPECT_EQ(window->CurrentCard()->Picture, picture);
    // Going back from the picture itself must build a canvas-size picture again; (25, 15) lies
    // outside the 20 by 10 picture and shows that the base is still there.
    dialog->PlaceChoice->setCurrentIndex(0);
    EXPECT_EQ(window->CurrentCard()->Picture->Width(), W());
    EXPECT_EQ(at(25, 15), kBase);
}

TEST_F(PlacementTest, APictureWiderThanTheCanvasIsCutAtTheEdges)
{
    openProject();
    AddGraphicOpt* dialog = place(marked(W() + 20, 10));
    EXPECT_EQ(at(W() - 1, 0), qRgb((W() - 1) % 256, 0, 200)); // top left loses the right part
    dialog->PlaceChoice->setCurrentIndex(1);
    // The left edge lands at W - (W + 20) = -20, so canvas column 0 shows source column 20.
    EXPECT_EQ(at(0, 0), qRgb(20, 0, 200)); // top right loses the left part
    dialog->PlaceChoice->setCurrentIndex(4);
    // Centred, the left edge lands at W / 2 - (W + 20) / 2 = -10, so column 0 shows source column
    // 10.
    EXPECT_EQ(at(0, int(H() / 2.0 - 5)), qRgb(10, 0, 200)); // centred: both sides alike
}

TEST_F(PlacementTest, OkIsUndoneOnceAndCancelLeavesCardAndUndoAsTheyWere)
{
    openProject();
    // A picture of its own, so that restoring the earlier undo picture differs from clearing it or
    // leaving the former card picture there.
    const PicturePtr earlierUndo = Picture::create(3, 3);
    window->cardDocument().setUndoPicture(earlierUndo);
    AddGraphicOpt* dialog = place(marked(20, 10));
    dialog->PushButton2->click();
    EXPECT_TRUE(gone());
    EXPECT_EQ(window->CurrentCard()->Picture, former);
    EXPECT_EQ(window->cardDocument().undoPicture(), earlierUndo);
    EXPECT_FALSE(window->GetAltered());

    place(marked(20, 10))->PushButton1->click();
    EXPECT_TRUE(gone());
    EXPECT_EQ(at(0, 0), qRgb(0, 0, 200));
    // Undo puts the former picture back and uses up the undo picture, so there is nothing left to
    // undo a second time.
    ASSERT_TRUE(MenuHandlers::dispatch(QStringLiteral("EditUndo")));
    EXPECT_EQ(window->CurrentCard()->Picture, former);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
}

TEST_F(PlacementTest, ACardWithoutAPictureGetsAClearedOneAndCancelLeavesItWithout)
{
    openProject(false);
    AddGraphicOpt* dialog = place(marked(20, 10));
    EXPECT_EQ(window->CurrentCard()->Picture->Width(), W());
    // Without a former picture the base is white, and (20, 10) is the first pixel diagonally past
    // the placed picture.
    EXPECT_EQ(at(20, 10), qRgb(255, 255, 255));
    // Passes through the row that shows the bare picture and back, to check that the white base is
    // drawn again.
    dialog->PlaceChoice->setCurrentIndex(7);
    dialog->PlaceChoice->setCurrentIndex(3);
    EXPECT_EQ(at(0, 0), qRgb(255, 255, 255));
    dialog->close(); // the close box cancels
    EXPECT_TRUE(gone());
    EXPECT_EQ(window->CurrentCard()->Picture, nullptr);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(PlacementTest, PasteWaitsForTheDialog)
{
    openProject();
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgb(1, 2, 3));
    QGuiApplication::clipboard()->setImage(image);
    // The paste does not return until the dialog is closed, so the click is queued beforehand and
    // runs from the event loop that turns while the dialog is open. Queued after the dispatch, it
    // would come too late.
    QTimer::singleShot(0, [] {
        if (AddGraphicOpt* dialog = existingWindow<AddGraphicOpt>())
            dialog->PushButton1->click();
    });
    ASSERT_TRUE(MenuHandlers::dispatch(QStringLiteral("EditPaste")));
    EXPECT_TRUE(gone());
    // The pasted picture is 4 by 4: (3, 3) is its last pixel and (4, 4) is base again.
    EXPECT_EQ(at(3, 3), qRgb(1, 2, 3));
    EXPECT_EQ(at(4, 4), kBase);
    EXPECT_TRUE(window->GetAltered());
}
