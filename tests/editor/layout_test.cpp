/*
 * Checks where the card editor places its picture, text and buttons for the ten window size codes
 * and the different button counts. The tables hold the expected numbers, and each test opens small
 * projects and compares the real geometry with them. Codes 0 to 3 show buttons below the picture
 * and text; codes 4 to 9 hide the buttons and put the picture at the window's corner. Places are
 * given for code 1, whose offsets are 0, and move by the offsets of the other codes.
 */
#include "editorfixture.h"

#include "editor/card/gamebutton.h"
#include "model/project/gamemethods.h"

namespace {
class LayoutTest : public EditorTest {};

struct SizeCase {
    int code;
    int w, h;            // width and height offsets
    int width, height;   // window
    int canvasHeight;    // picture area height
};
// The rows stand in code order, so a code is also its index. In all of them the window is 550 + 2
// * w wide, as picture and text each grow by w, and 361 + h high: code 2 gives 550 + 88 = 638 and
// 361 + 24 = 385. The canvas is 291 + h high up to code 3 and as high as the window from code 4.
const SizeCase sizes[] = {
    {0, -21, -66, 508, 295, 225},  {1, 0, 0, 550, 361, 291},      {2, 44, 24, 638, 385, 315},
    {3, 125, 70, 800, 431, 361},   {4, 45, 119, 640, 480, 480},   {5, 125, 239, 800, 600, 600},
    {6, 237, 407, 1024, 768, 768}, {7, 45, 39, 640, 400, 400},    {8, 125, 139, 800, 500, 500},
    {9, 237, 279, 1024, 640, 640},
};

TEST_F(LayoutTest, WindowAndAreasFollowTheSizeCode)
{
    for (const SizeCase& c : sizes) {
        EXPECT_EQ(GameMethods::GetWidthOffset(c.code), c.w) << c.code;
        EXPECT_EQ(GameMethods::GetHeightOffset(c.code), c.h) << c.code;
        MainWin* window = open(cardProject(1, c.code));
        const bool pictureOnly = c.code > 3;
        EXPECT_EQ(window->Width(), c.width) << c.code;
        EXPECT_EQ(window->Height(), pictureOnly ? c.height : 361 + c.h) << c.code;
        EXPECT_EQ(window->canvas()->geometry(),
                  QRect(pictureOnly ? 0 : 5, pictureOnly ? 0 : 5, 267 + c.w, c.canvasHeight))
            << c.code;
        EXPECT_EQ(window->pictureFrame()->size(), QSize(269 + c.w, 293 + c.h)) << c.code;
        EXPECT_EQ(window->textFrame()->geometry(), QRect(277 + c.w, 4, 269 + c.w, 293 + c.h)) << c.code;
        EXPECT_EQ(window->textArea()->geometry(), QRect(278 + c.w, 6, 265 + c.w, 289 + c.h)) << c.code;
        // The text area stays shown even at the codes without buttons, because this card's picture
        // is not wide. At code 4 the canvas ends at 267 + 45 = 312 and the text starts at 278 + 45
        // = 323.
        EXPECT_FALSE(window->textArea()->isHidden()) << c.code;
        EXPECT_EQ(window->geometry().y(), 51) << c.code;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(window->GameButton(i)->isHidden(), pictureOnly) << c.code << " button " << i;
    }
}

// With text and buttons the canvas keeps a margin of 5 on both sides, so code 1 gives 550 - 10 =
// 540. From code 4 it takes the whole window width. The text area gives way in both cases.
TEST_F(LayoutTest, AWidePictureFillsTheWidth)
{
    const std::pair<int, int> widths[] = {{0, 498}, {1, 540}, {3, 790}, {4, 640}, {5, 800}, {6, 1024},
                                          {7, 640}, {8, 800}, {9, 1024}};
    for (const auto& [code, width] : widths) {
        ProjectPtr project = cardProject(1, code);
        project->Cards[1]->WidePicture = true;
        MainWin* window = open(project);
        EXPECT_EQ(window->canvas()->width(), width) << code;
        EXPECT_TRUE(window->textArea()->isHidden()) << code;
    }
}

struct ButtonCase {
    int count;
    std::vector<QPoint> places;  // elements 0.. shown, at code 1
    int height;
};
// A count of 0 hides no button. The window is only 301 high and the first row starts at 303, so
// the buttons lie below its lower edge. A count of 4 puts one button above a row of three.
const ButtonCase buttonCases[] = {
    {0, {{5, 303}, {142, 303}, {279, 303}, {416, 303}, {5, 333}, {142, 333}, {279, 333}, {416, 333}}, 301},
    {2, {{142, 303}, {279, 303}}, 361},
    {3, {{70, 303}, {210, 303}, {350, 303}}, 361},
    {4, {{210, 303}, {70, 333}, {210, 333}, {350, 333}}, 361},
    {6, {{70, 303}, {210, 303}, {350, 303}, {70, 333}, {210, 333}, {350, 333}}, 361},
    {8, {{5, 303}, {142, 303}, {279, 303}, {416, 303}, {5, 333}, {142, 333}, {279, 333}, {416, 333}}, 361},
};

TEST_F(LayoutTest, CardButtonsStandByCountAtEveryTextCode)
{
    for (int code = 0; code <= 3; ++code) {
        const SizeCase& size = sizes[code];
        for (const ButtonCase& c : buttonCases) {
            ProjectPtr project = cardProject(1, code);
            project->Cards[1]->NumButtons = c.count;
            MainWin* window = open(project);
            EXPECT_EQ(window->Height(), c.height + size.h) << code << " count " << c.count;
            for (int i = 0; i < 8; ++i) {
                const bool shown = size_t(i) < c.places.size();
                EXPECT_EQ(window->GameButton(i)->isHidden(), !shown) << code << " count " << c.count << " element " << i;
                if (shown) {
                    // The window widens by twice the width offset, so moving the buttons by one
                    // offset keeps them centred. At code 2 the first of two buttons stands at 142
                    // + 44 = 186 and 303 + 24 = 327.
                    EXPECT_EQ(window->GameButton(i)->pos(), c.places[size_t(i)] + QPoint(size.w, size.h))
                        << code << " count " << c.count << " element " << i;
                }
            }
        }
    }
}

TEST_F(LayoutTest, AnInvalidButtonCountIsReportedOnlyWhereButtonsShow)
{
    for (int code : {1, 5}) {
        ProjectPtr project = cardProject(1, code);
        project->Cards[1]->NumButtons = 5;
        // Clears the report from code 1, so that code 5 is judged by its own dialogs.
        dialogs().reset();
        MainWin* window = open(project);
        EXPECT_EQ(dialogs().texts(),
                  code == 1 ? QStringList{QStringLiteral("Invalid value passed to FixWin: 5")} : QStringList())
            << code;
        if (code == 1) {
            // After the report the window has its full height and the last button stands where a
            // count of 8 puts it.
            EXPECT_EQ(window->Height(), 361);
            EXPECT_EQ(window->GameButton(7)->pos(), QPoint(416, 333));
        }
    }
}

TEST_F(LayoutTest, ATextLayoutAfterAPictureOnlyOneRestoresCanvasAndButtons)
{
    MainWin* window = open(cardProject(1, 5));
    ProjectPtr project = cardProject(1, 1);
    // The new project goes into the window that is already laid out for code 5, so that leftovers
    // of that layout would show. The sizes are prepared before the card is shown.
    window->setProject(project);
    window->PrepSize();
    window->GoToCard(1);
    EXPECT_EQ(window->canvas()->geometry(), QRect(5, 5, 267, 291));
    EXPECT_FALSE(window->GameButton(0)->isHidden());
    EXPECT_FALSE(window->GameButton(1)->isHidden());
}

TEST_F(LayoutTest, DefaultPlaceOnALargeScreenIsCentredAt51)
{
    MainWin* window = open(cardProject(1, 1));
    // Moved away first, so that the place found afterwards is the work of DefaultPos. A window 550
    // wide is expected at 640 - 275 = 365.
    window->move(0, 0);
    window->DefaultPos();
    EXPECT_EQ(window->geometry().y(), 51);
    EXPECT_EQ(window->geometry().x(), 640 - window->width() / 2);
}
}
