/*
 * Covers drawing statements run without graphics, and DrawImageFiles, which keeps opened pictures
 * for reuse. The fixture's tests run scripts against a temporary folder and check which failures
 * are reported and which end a script quietly. The DrawImageFilesTest cases call the class
 * directly and compare picture pointers: the same pointer means the kept picture was handed out,
 * another one means the file was read again.
 */
#include "interpreterfixture.h"
#include "gl/vxgltexturecache.h"
#include "player/stdlib/drawimagefiles.h"
#include "support/transparentpng.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

class DrawingCommandsTest : public InterpreterFixture
{
protected:
    DrawingCommandsTest()
    {
        // Relative names in scripts are looked up from here, so the image names below resolve
        // inside the temporary folder.
        host.root = FolderItem(folder.path());
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(Qt::green);
        image.save(folder.filePath("dot.png"));
        QFile text(folder.filePath("notes.png"));
        // An expectation, because GoogleTest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
    }

    QTemporaryDir folder;
};

TEST_F(DrawingCommandsTest, WithoutGraphicsAStatementEvaluatesItsArgumentsThenEndsItsScript)
{
    // Drawing is compiled only into Paint scripts and methods; a method
    // called from a script that is no Paint script runs without graphics.
    for (const char* statement : {"DRAWRECT Mark(1), Mark(2), Mark(3), Mark(4)",
                                  "FILLOVAL Mark(1), Mark(2), Mark(3), Mark(4)",
                                  "DRAWSTRING \"Hi\", Mark(1), Mark(2), \"Geneva\", Mark(4)",
                                  "DRAWIMAGE \"dot.png\", Mark(1), Mark(2)"}) {
        SCOPED_TRACE(statement);
        host.errors.clear();
        // The methods of the previous round go first, so that "Draw" names the one added in this
        // round.
        project.Methods.clear();
        // Mark returns its argument and counts the call in a variable that the calling script can
        // read afterwards.
        addMethod("Mark", QVMethod::ReturnNumber, "n", lines({"LET marks = marks + 1", "RETURN n"}));
        addMethod("Draw", QVMethod::ReturnNone, "", lines({statement, "LET after = 1"}));
        run(lines({"LET marks = 0", "Draw", "LET caller = 1"}));
        // The expected count comes from the statement's own text: four for DRAWRECT, three for
        // DRAWSTRING, two for DRAWIMAGE. Fewer marks would mean that the statement gave up before
        // evaluating its arguments.
        EXPECT_EQ(number("marks"), QByteArray(statement).count("Mark"));
        EXPECT_EQ(number("after"), 0);
        // The method's script ends quietly; its caller and the game go on.
        EXPECT_TRUE(host.errors.empty()) << messages().front().toStdString();
        EXPECT_EQ(number("caller"), 1);
        EXPECT_TRUE(state.Running);
    }
}

TEST_F(DrawingCommandsTest, PictureFilesAreLookedForBeforeTheGraphics)
{
    // Pictures past the single picture limit, small as files: too wide, and
    // too many pixels.
    QImage wide(40000, 1, QImage::Format_Mono);
    // QImage leaves new pixels uninitialised; one uniform value makes the picture defined and lets
    // it compress to a small file.
    wide.fill(0);
    ASSERT_TRUE(wide.save(folder.filePath("wide.png")));
    // 4097 by 4097 is 16,785,409 pixels, while neither side comes near the width of the other
    // picture, so this one tests the area.
    QImage large(4097, 4097, QImage::Format_Mono);
    large.fill(0);
    ASSERT_TRUE(large.save(folder.filePath("large.png")));
    // Without graphics a good file would end the script quietly, so a message here proves that the
    // file was examined first. An empty name counts as missing, not as unsupported.
    const std::pair<const char*, const char*> cases[] = {
        {"DRAWIMAGE \"gone.png\", 0, 0", "Image file is missing."},
        {"DRAWIMAGE \"notes.png\", 0, 0", "Invalid or unsupported image file."},
        {"DRAWIMAGE \"\", 0, 0", "Image file is missing."},
        {"DRAWIMAGE \"wide.png\", 0, 0", "Invalid or unsupported image file."},
        {"DRAWIMAGE \"large.png\", 0, 0", "Invalid or unsupported image file."},
    };
    for (const auto& [statement, message] : cases) {
        SCOPED_TRACE(statement);
        host.errors.clear();
        project.Methods.clear();
        addMethod("Draw", QVMethod::ReturnNone, "", statement);
        run("Draw");
        EXPECT_EQ(messages(), std::vector<QString>{QString::fromUtf8(message)});
    }
}

TEST_F(DrawingCommandsTest, UpdateScreenRepaintsWithoutGraphics)
{
    run(lines({"UPDATESCREEN", "LET after = 1"}));
    EXPECT_EQ(host.refreshes, 1);
    EXPECT_EQ(number("after"), 1);
    EXPECT_TRUE(host.errors.empty());
}

// Turns a failed open into a null pointer, so the tests can check success and compare identity on
// one value.
PicturePtr openAsPicture(DrawImageFiles& files, const QString& path)
{
    return files.OpenAsPicture(FolderItem(path)).value_or(nullptr);
}

TEST(DrawImageFilesTest, OneFileIsOnePictureUntilItChanges)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("dot.png");
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(path));
    DrawImageFiles files;
    const PicturePtr first = openAsPicture(files, path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Width(), 3);
    // Equal pointers, not just equal pixels: the second open must return the kept picture.
    EXPECT_EQ(openAsPicture(files, path), first);

    // A new file of another size under the same name is read again.
    QImage wider(5, 2, QImage::Format_ARGB32);
    wider.fill(Qt::red);
    ASSERT_TRUE(wider.save(path));
    const PicturePtr second = openAsPicture(files, path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Width(), 5);
}

// A game's 16-bit truecolour PNG with a transparent colour draws as other programs show it.
TEST(DrawImageFilesTest, ASixteenBitPngWithATransparentColourShowsAsOtherProgramsShowIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("blob.png");
    ASSERT_TRUE(FolderItem(path).writeAll(TransparentPng::drawing()));
    DrawImageFiles files;
    const PicturePtr picture = openAsPicture(files, path);
    ASSERT_TRUE(picture);
    // The transparent colour must arrive as a mask; the next line then compares the composited
    // pixels with the expected drawing.
    EXPECT_TRUE(picture->hasMask());
    EXPECT_EQ(picture->composited(), TransparentPng::drawingShown());
}

TEST(DrawImageFilesTest, TheFileOpenedDecidesWhetherTheKeptPictureStillHolds)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("dot.png");
    const QString other = folder.filePath("other.png");
    for (const auto& [file, colour] : {std::pair(path, Qt::green), std::pair(other, Qt::red)}) {
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(file));
    }
    // The test depends on equal lengths. Should the encoder give the two colours different sizes,
    // it stops here instead of passing for the wrong reason.
    ASSERT_EQ(QFileInfo(path).size(), QFileInfo(other).size());
    DrawImageFiles files;
    const PicturePtr first = openAsPicture(files, path);
    ASSERT_TRUE(first);

    // Another file of the same length and modification time takes the name.
    {
        // Setting a file time needs an open file, and the block closes it again before the rename.
        QFile replacement(other);
        ASSERT_TRUE(replacement.open(QIODevice::ReadWrite));
        ASSERT_TRUE(replacement.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime));
    }
    // std::rename is used because QFile::rename refuses to replace an existing file. The name,
    // length and modification time now match those of the first file, so comparing these alone
    // would wrongly return the green picture.
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    const PicturePtr second = openAsPicture(files, path);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->image().pixelColor(0, 0), QColor(Qt::red));
}

TEST(DrawImageFilesTest, WhatIsKeptStaysWithinTheByteBudgetDroppingTheLeastRecentlyUsed)
{
    QTemporaryDir folder;
    std::vector<QString> files;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(folder.filePath(name)));
        files.push_back(folder.filePath(name));
    }
    // Four bytes for each of 256 pixels make 1024, so the budget of 3072 holds three of the four
    // pictures.
    const qint64 picture = 16 * 16 * 4;
    DrawImageFiles kept(3 * picture);
    const PicturePtr a = openAsPicture(kept, files[0]);
    const PicturePtr b = openAsPicture(kept, files[1]);
    openAsPicture(kept, files[2]);
    EXPECT_EQ(kept.bytesKept(), 3 * picture);
    // Opening a again moves it behind b and c, which leaves b as the next to go.
    EXPECT_EQ(openAsPicture(kept, files[0]), a); // a is now the most recently used
    // As drawing would, the texture cache takes b.
    VXGLTextureCache& textures = VXGLTextureCache::shared();
    // The texture cache is shared by the whole process; emptying it first makes the later count of
    // 0 speak for b alone.
    textures.clear();
    textures.storePicture(b, nullptr);
    openAsPicture(kept, files[3]);
    EXPECT_EQ(kept.bytesKept(), 3 * picture);
    EXPECT_EQ(textures.count(), 0); // b went, and its texture with it
    EXPECT_EQ(openAsPicture(kept, files[0]), a);
    const PicturePtr again = openAsPicture(kept, files[1]);
    ASSERT_TRUE(again);
    // The test still holds b, so its address cannot be reused and a different pointer really means
    // a new picture.
    EXPECT_NE(again, b); // b was dropped and read anew
    EXPECT_EQ(kept.bytesKept(), 3 * picture);

    // A picture larger than the whole budget is handed out but not kept.
    DrawImageFiles small(picture - 1);
    // The budget is 1023 bytes against a picture of 1024, one byte too few.
    EXPECT_TRUE(openAsPicture(small, files[0]));
    EXPECT_EQ(small.bytesKept(), 0);
}

} // namespace
