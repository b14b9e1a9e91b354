#include "editor/effects/addgraphicopt.h"
#include "editorfixture.h"
#include "framework/files/folderitem.h"
#include "framework/windows/menuhandlers.h"
#include "model/project/conversionmethods.h"
#include "model/pictbuilder.h"
#include "model/pict/pictcodec.h"

#include "support/eventually.h"
#include "support/openwindow.h"

#include <QBuffer>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

namespace {
// The message for a file that gives no picture.
QString notAPicture()
{
    return QStringLiteral("Either that was not a picture, or there is not enough memory available.\n\n"
                          "Try upgrading to QuickTime 3.0 or better or allocating more memory to Viririv "
                          "and try again.");
}

// The card editor window whose first card holds a 3 by 2 picture:
// red, green, blue on top, dark grey, light grey, white below.
class GraphicsMenuTest : public EditorTest {
protected:
    GraphicsMenuTest()
    {
        ConversionMethods::ImpLast = 0;
        window = open(cardProject(2));
        window->CurrentCard()->Picture = original = small();
    }
    ~GraphicsMenuTest() override { delete existingWindow<AddGraphicOpt>(); }

    static PicturePtr small()
    {
        auto picture = Picture::create(3, 2);
        const QRgb pixels[] = {qRgb(255, 0, 0), qRgb(0, 255, 0),     qRgb(0, 0, 255),
                               qRgb(40, 40, 40), qRgb(200, 200, 200), qRgb(255, 255, 255)};
        for (int i = 0; i < 6; ++i)
            picture->setPixel(i % 3, i / 3, pixels[i]);
        return picture;
    }
    static std::vector<QRgb> pixels(const PicturePtr& picture)
    {
        std::vector<QRgb> result;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                result.push_back(picture->Pixel(x, y) & 0xFFFFFFu);
        return result;
    }
    PicturePtr shown() const { return window->CurrentCard()->Picture; }
    static bool choose(const char* name) { return MenuHandlers::dispatch(QString::fromLatin1(name)); }
    FolderItem file(const QString& name, const QByteArray& bytes)
    {
        FolderItem item(folder.filePath(name));
        item.writeAll(bytes);
        return item;
    }
    static QByteArray png(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    MainWin* window = nullptr;
    PicturePtr original;
    QTemporaryDir folder;
};
}

TEST_F(GraphicsMenuTest, EachDirectEffectMakesANewPictureOfThePicturesSizeUndoneOnce)
{
    const struct {
        const char* item;
        std::vector<QRgb> expected;
    } effects[] = {
        {"GFXGreyscale", {0x555555, 0x555555, 0x555555, 0x282828, 0xC8C8C8, 0xFFFFFF}},
        {"GFXInvert", {0x00FFFF, 0xFF00FF, 0xFFFF00, 0xD7D7D7, 0x373737, 0x000000}},
        {"GFXFlipHorz", {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0xC8C8C8, 0x282828}},
        {"GFXFlipVert", {0x282828, 0xC8C8C8, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF}},
        {"GFXBlackWhite", {0x000000, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF}},
    };
    const std::vector<QRgb> before = pixels(original);
    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.item);
        window->SetAltered(false);
        ASSERT_TRUE(choose(effect.item));
        ASSERT_NE(shown(), original);
        EXPECT_EQ(shown()->Width(), 3);
        EXPECT_EQ(shown()->Height(), 2);
        EXPECT_EQ(pixels(shown()), effect.expected);
        EXPECT_EQ(window->cardDocument().undoPicture(), original);
        EXPECT_EQ(pixels(original), before);
        EXPECT_TRUE(window->GetAltered());
        ASSERT_TRUE(choose("EditUndo"));
        EXPECT_EQ(shown(), original);
        EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    }
    EXPECT_EQ(pixels(original), before);
}

TEST_F(GraphicsMenuTest, BlackAndWhiteKeepsAPictureLargerThanTheCanvasWhole)
{
    const int width = window->canvas()->width() + 30;
    const int height = window->canvas()->height() + 20;
    auto large = Picture::create(width, height);
    large->image().fill(qRgb(250, 250, 250));
    large->setPixel(width - 1, height - 1, qRgb(10, 10, 10));
    window->CurrentCard()->Picture = large;
    choose("GFXBlackWhite");
    EXPECT_EQ(shown()->Width(), width);
    EXPECT_EQ(shown()->Height(), height);
    EXPECT_EQ(shown()->Depth(), 1);
    EXPECT_EQ(shown()->Pixel(width - 1, height - 1) & 0xFFFFFFu, 0u);
    EXPECT_EQ(shown()->Pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

TEST_F(GraphicsMenuTest, TwoFlipsThenUndoGiveThePictureAfterTheFirst)
{
    choose("GFXFlipHorz");
    const PicturePtr first = shown();
    choose("GFXFlipHorz");
    EXPECT_EQ(pixels(shown()), pixels(original));
    choose("EditUndo");
    EXPECT_EQ(shown(), first);
}

TEST_F(GraphicsMenuTest, ImportPictureHandsAReadableFileToThePlacementDialog)
{
    QImage image(5, 4, QImage::Format_ARGB32);
    image.fill(qRgb(10, 20, 30));
    QByteArray pict(512, '\0'); // a PICT file: a 512-byte header, then the picture
    pict += PictCodec::encode(image);
    for (const FolderItem& item : {file(QStringLiteral("a.png"), png(image)), file(QStringLiteral("a.pict"), pict)}) {
        SCOPED_TRACE(item.Name().toStdString());
        dialogs().answerFile(item);
        ASSERT_TRUE(choose("FileImportPicture"));
        AddGraphicOpt* dialog = existingWindow<AddGraphicOpt>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->p, nullptr);
        EXPECT_EQ(dialog->p->Width(), 5);
        EXPECT_EQ(shown()->Pixel(4, 3) & 0xFFFFFFu, 0x0A141Eu);
        EXPECT_TRUE(dialog->isVisible());
        dialog->PushButton2->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(shown(), original);
    }
}

TEST_F(GraphicsMenuTest, ImportPictureCancelledOrUnreadableChangesNothing)
{
    dialogs().answerFile(FolderItem());
    choose("FileImportPicture");
    EXPECT_TRUE(dialogs().texts().size() == 1); // only the file dialog
    const QByteArray truncated = png(QImage(8, 8, QImage::Format_ARGB32)).left(30);
    for (const FolderItem& item : {file(QStringLiteral("notes.txt"), "just text"), file(QStringLiteral("cut.png"), truncated)}) {
        dialogs().reset();
        dialogs().answerFile(item);
        choose("FileImportPicture");
        EXPECT_EQ(dialogs().texts().value(1), notAPicture());
        EXPECT_EQ(existingWindow<AddGraphicOpt>(), nullptr);
    }
    EXPECT_EQ(shown(), original);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(GraphicsMenuTest, ImportPictureOfAPictMadeOfShapesPlacesWhatItDraws)
{
    PictBuilder pict(2, 0, 0, 10, 12);
    pict.op(0x001A).u16(0xFFFF).u16(0).u16(0); // red
    pict.op(0x0031).rect(2, 3, 8, 9);          // paintRect
    dialogs().answerFile(file(QStringLiteral("shapes.pict"), QByteArray(512, '\0') + pict.finish()));
    ASSERT_TRUE(choose("FileImportPicture"));
    AddGraphicOpt* dialog = existingWindow<AddGraphicOpt>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->p, nullptr);
    EXPECT_EQ(dialog->p->Width(), 12);
    EXPECT_EQ(dialog->p->Pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(dialog->p->Pixel(1, 1) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(dialogs().texts().size(), 1); // only the file dialog
}

TEST_F(GraphicsMenuTest, ImportPictureOfAPictThatDrawsNothingGivesTheMessageAndChangesNothing)
{
    PictBuilder pict(2, 0, 0, 10, 12);
    pict.op(0x00A0).u16(100); // a comment
    pict.op(0x0007).u16(2).u16(2); // a pen size
    dialogs().answerFile(file(QStringLiteral("blank.pict"), pict.finish()));
    choose("FileImportPicture");
    EXPECT_EQ(dialogs().texts().value(1), notAPicture());
    EXPECT_EQ(existingWindow<AddGraphicOpt>(), nullptr);
    EXPECT_EQ(shown(), original);
    EXPECT_EQ(window->cardDocument().undoPicture(), nullptr);
    EXPECT_FALSE(window->GetAltered());
}

// A PICT photo beyond the largest picture a project keeps, imported or
// dropped: the reader's reason, and nothing changes.
TEST_F(GraphicsMenuTest, APictTooLargeToKeepIsRefusedWithTheReadersReason)
{
    const FolderItem photo = file(QStringLiteral("photo.pict"),
                                  QByteArray(512, '\0') + PictBuilder(2, 0, 0, 4000, 6000).extendedHeader(0, 0, 4000, 6000).finish());
    const QString refusal = QStringLiteral("The picture is too large (6000 by 4000 pixels).\n\nA picture may hold at "
                                           "most 16777216 pixels, and at most 32767 on a side.");
    const struct {
        const char* way;
        int fileDialogs;
        std::function<void()> bring;
    } ways[] = {
        {"Import Picture", 1, [&] {
             dialogs().answerFile(photo);
             choose("FileImportPicture");
         }},
        {"drop", 0, [&] {
             QMimeData files;
             files.setUrls({QUrl::fromLocalFile(photo.path())});
             window->Event_DropObject(files);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        dialogs().reset();
        way.bring();
        EXPECT_EQ(dialogs().texts().mid(way.fileDialogs), QStringList{refusal});
        EXPECT_EQ(existingWindow<AddGraphicOpt>(), nullptr);
        EXPECT_EQ(shown(), original);
        EXPECT_FALSE(window->GetAltered());
    }
}

TEST_F(GraphicsMenuTest, ADroppedPictureOrPictureFileGoesToThePlacementDialog)
{
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(qRgb(9, 9, 9));
    QMimeData carried;
    carried.setImageData(image);
    window->Event_DropObject(carried);
    ASSERT_NE(existingWindow<AddGraphicOpt>(), nullptr);
    EXPECT_EQ(shown()->Pixel(5, 5) & 0xFFFFFFu, 0x090909u);
    existingWindow<AddGraphicOpt>()->PushButton2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file(QStringLiteral("drop.png"), png(image)).path()),
                   QUrl::fromLocalFile(file(QStringLiteral("second.txt"), "x").path())});
    window->Event_DropObject(files);
    ASSERT_NE(existingWindow<AddGraphicOpt>(), nullptr);
    EXPECT_EQ(shown()->Pixel(5, 5) & 0xFFFFFFu, 0x090909u);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(GraphicsMenuTest, ADroppedFileThatIsNoPictureGivesTheMessageAndChangesNothing)
{
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file(QStringLiteral("notes.txt"), "just text").path())});
    window->Event_DropObject(files);
    EXPECT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().value(0).startsWith(QStringLiteral("Either that was not a picture")));
    EXPECT_EQ(existingWindow<AddGraphicOpt>(), nullptr);
    EXPECT_EQ(shown(), original);
    EXPECT_FALSE(window->GetAltered());
}

TEST_F(GraphicsMenuTest, TheWindowTakesAFileDroppedOnItAndPlacesItAfterTheDrop)
{
    QImage image(6, 6, QImage::Format_ARGB32);
    image.fill(qRgb(9, 9, 9));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(file(QStringLiteral("drop.png"), png(image)).path())});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_TRUE(eventually([] { return existingWindow<AddGraphicOpt>() != nullptr; }));
    EXPECT_EQ(shown()->Pixel(5, 5) & 0xFFFFFFu, 0x090909u);
}
