// Sprite, drawing, sound and movie statements run by the interpreter in a
// real game window.
#include "framework/playback/movieplayer.h"
#include "framework/playback/soundplayer.h"
#include "gl/vxglcanvas.h"
#include "gl/vxglpicture.h"
#include "gl/vxgltexturecache.h"
#include "model/project/project.h"
#include "model/project/qvcard.h"
#include "model/project/spritetextures.h"
#include "player/game/gamewindow.h"
#include "script/tables/compiledtables.h"
#include "script/compiler/compileoptions.h"
#include "script/compiler/compileprogress.h"
#include "script/compiler/projectcompiler.h"
#include "support/eventually.h"
#include "support/fakemovieplayer.h"
#include "support/scripteddialogs.h"
#include "support/silentsoundplayer.h"
#include "support/transparentpng.h"
#include "support/openwindow.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Indexes into a card's Scripts, one for each event these tests write a script for; cardScript()
// takes them as its first argument.
constexpr int kOpenCard = 0;
constexpr int kMouseDown = 6;
constexpr int kPaint = 16;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

// Runs script source all the way to pixels. SetUp() builds a one-card project in memory, a test
// adds its scripts and files, and start() compiles the lot and opens the window. Scripts report
// back by assigning variables that number() reads. Scripts have to be in place before start(),
// because nothing else here compiles them.
class GameCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake players are installed before start() makes a window, so the sounds and movies
        // of a run go to objects whose state the tests can read through instances().
        SoundPlayer::setFactory([] { return std::make_unique<SilentSoundPlayer>(); });
        FakeMoviePlayer::install(true);
        VXGLPicture::registerWithModel();
        project->Settings.WindowSize = 1;
        auto card = std::make_shared<QVCard>();
        card->BGColor = QColor(255, 255, 255);
        project->Cards.append(card);
        project->Settings.numcards = 1;
        auto ball = std::make_shared<QVSprite>();
        ball->Name = "Ball";
        ball->MyPicture = Picture::create(10, 10);
        // Solid red on a white card, so one pixel tells whether the sprite covers a point. At (10,
        // 20) its 10 by 10 picture covers x 10 to 19 and y 20 to 29.
        ball->MyPicture->image().fill(Qt::red);
        project->Sprites.append(ball);
    }

    void TearDown() override
    {
        // The window is looked up instead of taken from the member, which start() leaves null when
        // Start() fails. Running is cleared before the delete, so the window is not destroyed
        // while marked as in a run.
        if (GameWindow* open = existingWindow<GameWindow>()) {
            open->session().state.Running = false;
            delete open;
        }
        // Destroys what was handed to deleteLater() now, while the fakes are still installed,
        // instead of leaving it to some later event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SpriteTextures::setMaker({});
        FakeMoviePlayer::install(false);
        SoundPlayer::setFactory({});
    }

    // Joins the statements with carriage returns and adds none at the end: {"A", "B"} becomes
    // "A\rB".
    static QByteArray lines(std::initializer_list<const char*> texts)
    {
        QByteArray text;
        for (const char* line : texts)
            text += (text.isEmpty() ? "" : "\r") + QByteArray(line);
        return text;
    }
    void cardScript(int event, QByteArray script) { project->Cards[1]->Scripts[size_t(event)] = std::move(script); }

    // Starts a run at card 1 with the game's files in the temporary folder,
    // and waits for its Open Card script to have set "opened".
    [[nodiscard]] bool start()
    {
        CompileOptions options;
        options.keepLineNumbers = true;
        ProjectCompiler compiler;
        CompileProgress noProgress;
        // Fills the shared tables, which the window then runs and number() searches for variable
        // names.
        const CompileOutcome outcome = compiler.CompileScripts(*project, *tables, options, noProgress);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function returns bool.
        EXPECT_TRUE(outcome.compiled) << (outcome.stopError ? outcome.stopError->explanation.toStdString() : "");
        GameSetup setup;
        setup.project = project;
        setup.program = tables;
        GameWindow* opened = Window::make<GameWindow>(setup);
        // Set before Start(), so that scripts can name files such as "dot.png" relative to the
        // temporary folder from their first statement on.
        opened->session().RootFolder = FolderItem(folder.path());
        // The member is set only once Start() has succeeded. Until then number() finds no window
        // and answers -1.
        window = opened->Start(1) ? opened : nullptr;
        return window && eventually([&] { return number("opened") == 1; });
    }
    // Finds the variable's position among the compiled names, ignoring case, and reads the value
    // at the same position in the running session. The result is -1 once the window is gone, which
    // differs from the 0 of a variable that no statement has set. A name the scripts never use is
    // a test failure, so a typo cannot pass as a value.
    double number(const char* name) const
    {
        const std::vector<QByteArray>& names = tables->NumVarNames();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return window ? window->session().state.Variables.NumberVariables.at(i) : -1;
        ADD_FAILURE() << "no variable " << name;
        return -1;
    }
    // Forces alpha to 255, since the k colours made by qRgb() are opaque and are compared as whole
    // values: 0x00ff0000 becomes 0xffff0000, which equals kRed.
    QRgb pixel(int x, int y) { return window->VXGLCanvas1->GetPicture()->image().pixel(x, y) | 0xff000000u; }

    ProjectPtr project = std::make_shared<Project>();
    // One object shared by the compiler, the window and number(); it has to be the same one for
    // names and values to line up.
    std::shared_ptr<CompiledTables> tables = std::make_shared<CompiledTables>();
    // Becomes null by itself when the window is destroyed, which lets a test wait for the end of a
    // run.
    QPointer<GameWindow> window;
    QTemporaryDir folder;
};

TEST_F(GameCommands, ACreatedSpriteAppearsAtItsPlaceOnceMoved)
{
    cardScript(kOpenCard, lines({"CREATESPRITE 5, \"ball\"", "LET opened = 1"}));
    cardScript(kMouseDown, lines({"MOVESPRITE 5, 10, 20", "LET moved = 1"}));
    ASSERT_TRUE(start());
    // A full repaint, to show that the sprite is absent because it has not been moved and not
    // because the canvas is out of date.
    window->RefreshCanvas();
    EXPECT_EQ(pixel(10, 20), kWhite); // created, not yet drawn

    window->Event_MouseDown(300, 300);
    ASSERT_EQ(number("moved"), 1);
    // Opposite corners of the sprite are red, and the pixels just left of it, right of it and
    // below it stay white, which pins both its position and its size.
    EXPECT_EQ(pixel(10, 20), kRed);
    EXPECT_EQ(pixel(19, 29), kRed);
    EXPECT_EQ(pixel(9, 20), kWhite);
    EXPECT_EQ(pixel(20, 29), kWhite);
    EXPECT_EQ(pixel(10, 30), kWhite);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
}

TEST_F(GameCommands, PaintScriptsDrawShapesWithThePenAndPictureFiles)
{
    QImage dot(3, 2, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(folder.filePath("dot.png")));
    // A card picture that covers the canvas leaves the pen black.
    project->Cards[1]->Picture = Picture::create(600, 400);
    project->Cards[1]->Picture->image().fill(Qt::white);
    cardScript(kOpenCard, "LET opened = 1");
    // Rectangles are given as left, top, width and height: FILLRECT 10, 20, 30, 40 covers x 10 to
    // 39 and y 20 to 59. SETPENSIZE comes after it and shapes only the DRAWRECT outline, which
    // spans x 100 to 119 and y 100 to 109.
    cardScript(kPaint, lines({"FILLRECT 10, 20, 30, 40", "SETPENSIZE 3, 1", "DRAWRECT 100, 100, 20, 10",
                              "DRAWIMAGE \"dot.png\", 200, 50", "DRAWPIXEL 150, 150"}));
    ASSERT_TRUE(start());
    window->RefreshCanvas();
    EXPECT_EQ(pixel(10, 20), kBlack);
    EXPECT_EQ(pixel(39, 59), kBlack);
    EXPECT_EQ(pixel(40, 30), kWhite);
    EXPECT_EQ(pixel(25, 60), kWhite);
    // Sides 3 pixels wide, top and bottom 1 high, all inside.
    EXPECT_EQ(pixel(102, 105), kBlack);
    EXPECT_EQ(pixel(103, 105), kWhite);
    EXPECT_EQ(pixel(117, 105), kBlack);
    EXPECT_EQ(pixel(110, 100), kBlack);
    EXPECT_EQ(pixel(110, 101), kWhite);
    EXPECT_EQ(pixel(110, 109), kBlack);
    EXPECT_EQ(pixel(120, 105), kWhite);
    // The 3 by 2 picture covers x 200 to 202 and y 50 to 51, so x 203 is the first white column
    // beside it.
    EXPECT_EQ(pixel(200, 50), kRed);
    EXPECT_EQ(pixel(202, 51), kRed);
    EXPECT_EQ(pixel(203, 51), kWhite);
    EXPECT_EQ(pixel(150, 150), kBlack);
    EXPECT_TRUE(window->session().state.Running);
}

// Each picture file shows over the card as other programs show it over
// that colour: clear pixels clear, half-clear ones blended; the content
// decides the format, not the name.
TEST_F(GameCommands, PictureFilesShowTheirTransparencyOverTheCard)
{
    const QRgb card = qRgb(40, 120, 200);
    project->Cards[1]->BGColor = QColor(card);
    QImage clear(4, 2, QImage::Format_ARGB32);
    const QRgb clearPixels[] = {qRgba(255, 0, 0, 255),   qRgba(0, 0, 0, 0),       qRgba(0, 200, 0, 128),
                                qRgba(0, 0, 255, 64),    qRgba(255, 255, 255, 0), qRgba(255, 255, 0, 255),
                                qRgba(255, 0, 255, 200), qRgba(0, 0, 0, 1)};
    for (int i = 0; i < 8; ++i)
        clear.setPixel(i % 4, i / 4, clearPixels[i]);
    // The same kind of test through a colour table: entry 0 is clear and entry 2 partly clear, and
    // the second row uses the entries in reverse order.
    QImage palette(4, 2, QImage::Format_Indexed8);
    palette.setColorTable({qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 255), qRgba(0, 0, 255, 100), qRgba(255, 255, 0, 255)});
    const uchar indices[] = {0, 1, 2, 3, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i)
        palette.setPixel(i % 4, i / 4, indices[i]);
    const auto png = [](const QImage& image) {
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&out, "PNG"));
        return bytes;
    };
    using namespace TransparentPng;
    // A colour profile chunk as large as ImageMagick embeds before the transparent colour.
    const QByteArray profile = chunk("iCCP", QByteArray("Large", 6) + '\0' + QByteArray(1600 * 1024, 'p'));
    // Each row pairs a file's bytes with the picture they should show, still with its alpha; the
    // blending over the card is worked out in the checking loop. misnamed.jpg holds PNG bytes
    // under a JPEG name.
    const struct {
        const char* name;
        QByteArray bytes;
        QImage shown;
    } files[] = {
        {"clear.png", png(clear), clear},
        {"palette.png", png(palette), palette.convertToFormat(QImage::Format_ARGB32)},
        {"misnamed.jpg", png(clear), clear},
        {"deep.png", bytes(3, drawingPixels(), profile + transparency(Pixel{0, 0, 0})), drawingShown()},
    };
    // Makes sure Qt wrote the indexed image with a palette and a transparency chunk. Without them
    // this case would not test palette transparency.
    ASSERT_TRUE(files[1].bytes.contains("PLTE") && files[1].bytes.contains("tRNS"));
    QByteArrayList paint;
    for (size_t i = 0; i < std::size(files); ++i) {
        ASSERT_TRUE(FolderItem(folder.filePath(files[i].name)).writeAll(files[i].bytes));
        // File i is drawn at x = i * 10, so misnamed.jpg, the third, goes to (20, 5). The checking
        // loop relies on the same offsets.
        paint += QByteArray("DRAWIMAGE \"") + files[i].name + "\", " + QByteArray::number(i * 10) + ", 5";
    }
    cardScript(kOpenCard, "LET opened = 1");
    cardScript(kPaint, paint.join('\r'));
    ASSERT_TRUE(start());
    window->RefreshCanvas();
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    for (size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].name);
        const QImage& shown = files[i].shown;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb over = shown.pixel(x, y);
                // Mixes one channel by the pixel's alpha. For green 200 at alpha 128 over the
                // card's 120 it gives (200 * 128 + 120 * 127) / 255 = 160; alpha 0 leaves the
                // card's value and alpha 255 the picture's.
                const auto blend = [&](int top, int under) { return (top * qAlpha(over) + under * (255 - qAlpha(over))) / 255; };
                const QRgb expected = qRgb(blend(qRed(over), qRed(card)), blend(qGreen(over), qGreen(card)),
                                           blend(qBlue(over), qBlue(card)));
                const QRgb drawn = pixel(int(i) * 10 + x, 5 + y);
                const int off = qMax(qAbs(qRed(drawn) - qRed(expected)),
                                     qMax(qAbs(qGreen(drawn) - qGreen(expected)), qAbs(qBlue(drawn) - qBlue(expected))));
                // The integer division above drops fractions, so the largest channel difference
                // may be up to 2 instead of 0.
                EXPECT_LE(off, 2) << x << "," << y << std::hex << ": 0x" << drawn << " for 0x" << expected;
            }
        }
    }
}

TEST_F(GameCommands, UpdateScreenRepaintsOnceAndInsideAPaintScriptIsSkipped)
{
    // The compiler keeps UPDATESCREEN out of Paint scripts, not out of the
    // methods that they call.
    auto method = std::make_shared<QVMethod>();
    method->Name = "Again";
    method->Script = "UPDATESCREEN";
    project->Methods.append(method);
    cardScript(kOpenCard, "LET opened = 1");
    // paints counts the scripts begun and painted those that got past the call to Again. They stay
    // equal only if the skipped UPDATESCREEN lets the script carry on.
    cardScript(kPaint, lines({"LET paints = paints + 1", "Again", "LET painted = painted + 1"}));
    cardScript(kMouseDown, lines({"LET before = paints", "UPDATESCREEN", "LET after = paints"}));
    ASSERT_TRUE(start());
    window->Event_MouseDown(300, 300);
    // UPDATESCREEN has run the Paint script by the time the next statement reads paints; a nested
    // repaint would have raised the count by more than one.
    EXPECT_EQ(number("after"), number("before") + 1);
    EXPECT_EQ(number("painted"), number("paints"));
    EXPECT_TRUE(window->session().state.Running);
}

TEST_F(GameCommands, DrawingOutsideAPaintScriptEndsItsScriptQuietlyAndTheGameGoesOn)
{
    auto method = std::make_shared<QVMethod>();
    method->Name = "Box";
    // FILLRECT ends this method, so after stays 0, while the Mouse Down script that called it goes
    // on to count caller.
    method->Script = lines({"FILLRECT 0, 0, 100, 100", "LET after = 1"});
    project->Methods.append(method);
    cardScript(kOpenCard, "LET opened = 1");
    cardScript(kMouseDown, lines({"LET downs = downs + 1", "Box", "LET caller = caller + 1"}));
    ASSERT_TRUE(start());
    // The second press shows that the window still takes events after the first one was cut short.
    for (int down = 1; down <= 2; ++down) {
        window->Event_MouseDown(300, 300);
        EXPECT_EQ(number("downs"), down);
        EXPECT_EQ(number("caller"), down);
    }
    EXPECT_EQ(number("after"), 0);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->session().state.Running);
}

TEST_F(GameCommands, SoundStatementsUseTheWindowsSounds)
{
    for (const char* name : {"Bell", "Gong"}) {
        auto sound = std::make_shared<QVSound>();
        sound->name = name;
        sound->data = "movie bytes";
        sound->isQuickTimeSound = true;
        project->Sounds.append(sound);
    }
    // The project has no sound named Harp. With nothing loaded, the first LOOPSOUND leaves no
    // trace in the calls expected below. After Bell has played, the unknown name acts on Bell's
    // player: it is stopped and looped, reported as playing, then stopped. Gong exists but was not
    // played, so asking for it gives 0.
    cardScript(kOpenCard, lines({"LOOPSOUND \"Harp\"", "PLAYSOUND \"Bell\"", "LOOPSOUND \"Harp\"",
                                 "LET any = SOUNDPLAYING(\"Harp\")", "LET gong = SOUNDPLAYING(\"gong\")",
                                 "STOPSOUND \"Harp\"", "LET none = SOUNDPLAYING(\"Harp\")", "LET opened = 1"}));
    ASSERT_TRUE(start());
    ASSERT_EQ(SilentSoundPlayer::instances().size(), 1u);
    EXPECT_EQ(SilentSoundPlayer::instances()[0]->calls(), QStringList({"load", "play", "stop", "loop", "stop"}));
    EXPECT_EQ(number("any"), 1);
    EXPECT_EQ(number("gong"), 0);
    EXPECT_EQ(number("none"), 0);
}

TEST_F(GameCommands, TheMoviePlayerIsPlacedByLoadMovieAndEmptiedAtTheEnd)
{
    QFile clip(folder.filePath("clip.mov"));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("MOVIE 2000");
    clip.close();
    // The numbers after the file name arrive as top, left, width and height. The player ends up
    // 256 high, 16 more than the 240 asked for.
    cardScript(kOpenCard, lines({"LOADMOVIE 1, \"clip.mov\", 10, 20, 320, 240, 2", "PLAYMOVIE 1", "LET opened = 1"}));
    ASSERT_TRUE(start());
    const MoviePlayer& movie = *window->TheMovie();
    EXPECT_EQ(movie.Top(), 10);
    EXPECT_EQ(movie.Left(), 20);
    EXPECT_EQ(movie.Width(), 320);
    EXPECT_EQ(movie.Height(), 256);
    EXPECT_TRUE(movie.Visible());
    EXPECT_TRUE(movie.IsPlaying());
    ASSERT_EQ(FakeMoviePlayer::instances().size(), 1u);
    // Still read after CloseUpGame(), which therefore has to empty the player and not destroy it.
    const FakeMoviePlayer* fake = FakeMoviePlayer::instances()[0];
    window->session().CloseUpGame(false);
    EXPECT_FALSE(fake->HasMovie());
    EXPECT_FALSE(fake->IsPlaying());
}

// A Paint script that draws pictures and distinct texts over and over keeps
// the drawing layer within its byte budget (small here) and the game runs
// on; a text larger than the largest picture ends the run with its report.
TEST_F(GameCommands, DrawingInALoopStaysWithinTheTextureBudget)
{
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(folder.filePath(name)));
    }
    // The cache is shared by the whole process, so it is emptied first and gets its default budget
    // back at the end.
    VXGLTextureCache& cache = VXGLTextureCache::shared();
    cache.clear();
    const qint64 budget = 1 << 20; // 1 MiB: about two of the pictures' textures
    cache.setByteBudget(budget);
    cardScript(kOpenCard, "LET opened = 1");
    // Each paint draws all three files and three new strings: the second paint numbers them 21, 22
    // and 23. No string repeats, so the cache has to drop old textures to stay within budget. The
    // sixth paint adds the oversized text.
    cardScript(kPaint, lines({"LET paints = paints + 1", "FOR i = 1 TO 3",
                              "  DRAWIMAGE MID$(\"abc\", i, 1) + \".png\", i * 10, 0",
                              "  DRAWSTRING STR$(paints * 10 + i) + \" WWWWWWWWWW\", 0, 100, \"Geneva\", 40",
                              "NEXT", "IF paints = 6 THEN",
                              "  DRAWSTRING \"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\", 0, 100, \"Geneva\", 2000",
                              "END IF"}));
    ASSERT_TRUE(start());
    for (int i = 0; i < 4; ++i) {
        window->RefreshCanvas();
        EXPECT_LE(cache.bytes(), budget);
        EXPECT_GT(cache.count(), 0);
    }
    EXPECT_EQ(pixel(30, 10), qRgb(0, 0, 255));
    EXPECT_TRUE(window->session().state.Running);
    EXPECT_TRUE(ScriptedDialogs::instance().shown().empty());

    // The window is tested first because the sixth paint can destroy it; number() would then
    // answer -1, which is below 6, and the loop would go on with a null window.
    while (window && number("paints") < 6)
        window->RefreshCanvas();
    ASSERT_TRUE(eventually([&] { return window.isNull(); }));
    ASSERT_EQ(ScriptedDialogs::instance().shown().size(), 1u);
    const DialogBackend::Question& report = ScriptedDialogs::instance().shown()[0].question;
    EXPECT_TRUE(report.explanation.contains(QStringLiteral("OutOfMemoryException"))) << report.explanation.toStdString();
    EXPECT_LE(cache.bytes(), budget);
    cache.setByteBudget(VXGLTextureCache::kDefaultByteBudget);
}

} // namespace
