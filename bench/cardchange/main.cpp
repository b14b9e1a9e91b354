// Changes cards in a running game at window size 1024 x 768: each card has a
// full-height picture, styled text and eight buttons, and ten live sprites
// stand on the canvas. Prints the median time of one card change, finished
// on the GPU, and of one card change until its frame is on the screen (the
// canvas swapped its frame in, the window's other widgets flushed), each
// beside one frame at 60 Hz.
#include "framework/core/runtime.h"
#include "gl/vxglcanvas.h"
#include "gl/vxglpicture.h"
#include "model/rtf/rtfwriter.h"
#include "model/text/styledtext.h"
#include "player/game/gamewindow.h"

#include <QDeadlineTimer>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int WindowSizeCode = 6;
constexpr int Changes = 60;
// These first changes run like the others, but their times are thrown away, so one-time costs such
// as first uploads and caches stay out of the medians.
constexpr int WarmUp = 6;
constexpr double FrameMs = 1000.0 / 60.0;
constexpr int ShownLimitMs = 5000;

// Draws an opaque gradient whose red and green shift with seed, while blue depends on the position
// alone. Pixel (0, 0) is (40, 40, 0) for seed 40 and (80, 80, 0) for seed 80, so the two cards
// have different pictures.
PicturePtr pattern(int width, int height, int seed)
{
    PicturePtr picture = Picture::create(width, height);
    QImage& image = picture->image();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x + seed) & 0xFF, (y * 3 + seed) & 0xFF, (x ^ y) & 0xFF);
    }
    return picture;
}

QByteArray cardText(int n)
{
    StyledText text;
    StyledTextStyle plain;
    StyledTextStyle bold = plain;
    bold.bold = true;
    for (int paragraph = 0; paragraph < 12; ++paragraph) {
        if (paragraph > 0)
            text.appendParagraph();
        text.appendText(QStringLiteral("Card %1, paragraph %2: ").arg(n).arg(paragraph), bold);
        text.appendText(QStringLiteral("the path turns left past the old mill and climbs towards the ridge."),
                        plain);
    }
    return RtfWriter::write(text);
}

// Builds card n with its own picture, colour and text, so that a change between two cards has all
// of them to replace. The red part is 20 * n, which stays within 255 up to n = 12. Buttons are
// filled from index 1 to NumButtons.
QVCardPtr makeCard(int n)
{
    auto card = std::make_shared<QVCard>();
    card->Picture = pattern(504, 768, n * 40);
    card->BGColor = QColor(20 * n, 30, 60);
    card->RTFText = cardText(n);
    card->NumButtons = 8;
    for (int i = 1; i <= 8; ++i) {
        QVButton& button = *card->Buttons[i];
        button.Caption = QStringLiteral("Choice %1").arg(i);
        button.Enabled = true;
        button.Visible = true;
    }
    return card;
}

// Places sprite i on a diagonal, from (70, 110) for i = 1 to (430, 650) for i = 10, so the sprites
// stand at different places within the window. Final is made from MyPicture, which must therefore
// be set first.
QVSpritePtr liveSprite(int i)
{
    auto sprite = std::make_shared<QVSprite>();
    sprite->MyPicture = pattern(64, 64, i * 20);
    sprite->Final = VXGLPicture::Make(sprite->MyPicture);
    sprite->x = 30 + 40 * i;
    sprite->y = 50 + 60 * i;
    sprite->TimeToDraw = true;
    return sprite;
}
} // namespace

int main(int argc, char** argv)
{
    Runtime runtime(argc, argv);
    GameSetup setup;
    setup.project = std::make_shared<Project>();
    setup.project->Settings.WindowSize = WindowSizeCode;
    for (int n = 1; n <= 2; ++n)
        setup.project->Cards.append(makeCard(n));
    setup.project->Settings.numcards = 2;

    GameWindow* window = Window::make<GameWindow>(setup);
    window->session().state.Running = true;
    window->move(0, 0);
    for (int i = 1; i <= 10; ++i)
        window->session().state.GameSprites[size_t(i)] = liveSprite(i);
    // Has to match the last index filled by the loop above.
    window->session().state.HighestSprite = 10;
    window->session().ChangeCard(1);
    if (!QTest::qWaitForWindowExposed(window) || !window->VXGLCanvas1->vxglContext()) {
        std::fprintf(stderr, "cardchange: the game window did not open\n");
        return 1;
    }

    // Set by the canvas's signal and polled in the loop below. The lambda holds a reference to it,
    // so it has to outlive the connection; on the normal path the window is deleted before main
    // returns.
    bool presented = false;
    QObject::connect(window->VXGLCanvas1, &VXGLCanvas::Presented, [&presented] { presented = true; });
    std::vector<double> times;
    std::vector<double> shown;
    for (int c = 0; c < WarmUp + Changes; ++c) {
        // Cleared before the change, so that a frame shown for the previous card does not end this
        // wait.
        presented = false;
        const auto start = Clock::now();
        // Card 1 is already open, so the first pass goes to card 2 and each later pass to the
        // other card; no pass asks for the card it is on.
        window->session().ChangeCard(c % 2 == 0 ? 2 : 1);
        window->VXGLCanvas1->GetPicture(0, 0, 1, 1); // waits for the drawing
        // Taken before events are processed; the total below counts from the same start and so
        // includes this time.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The pass that swaps the canvas's frame in also flushes the other widgets.
        const QDeadlineTimer limit(ShownLimitMs);
        while (!presented && !limit.hasExpired())
            QCoreApplication::processEvents();
        if (!presented) {
            std::fprintf(stderr, "cardchange: a card change never reached the screen\n");
            return 1;
        }
        const double total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (c >= WarmUp) {
            times.push_back(ms);
            shown.push_back(total);
        }
    }
    std::sort(shown.begin(), shown.end());
    std::sort(times.begin(), times.end());
    // With 60 sorted samples this is index 30, the upper of the two middle values.
    const double median = times[times.size() / 2];
    const double shownMedian = shown[shown.size() / 2];
    std::printf("changes=%d size=%dx%d sprites=10 buttons=8\n", Changes, window->Width(), window->Height());
    std::printf("card_change_ms=%.2f\n", median);
    std::printf("card_change_shown_ms=%.2f\n", shownMedian);
    std::printf("frame_60hz_ms=%.2f\n", FrameMs);
    // A value above 1 means that a change takes longer than one frame of about 16.67 ms.
    std::printf("card_change_vs_frame=%.2f\n", median / FrameMs);
    std::printf("card_change_shown_vs_frame=%.2f\n", shownMedian / FrameMs);
    window->session().state.Running = false;
    delete window;
    return 0;
}
