/*
 * Checks when the card editor's floating palettes are hidden, shown again, kept or closed as
 * windows come to the front, projects close and cards change. Each test opens a project, enrols a
 * tool palette with the window's palettes object and then acts on the window. Activation is
 * simulated with events sent straight to the window, so another window must be shown before
 * deactivate for it to count as the one in front. The open flags in the settings are shared state,
 * set before the window opens and cleared afterwards.
 */
#include "editormenu.h"
#include "editor/testeditorsettings.h"

#include "editor/card/palettes.h"
#include "framework/windows/windowmodule.h"
#include "framework/windows/windowregistry.h"

#include <QPointer>
#include <QPushButton>

namespace {
// The card editor window with an open tool palette and a closed
// information palette; the flags are put back afterwards.
class PalettesTest : public EditorTest {
protected:
    PalettesTest()
    {
        testEditorSettings().toolsopen = true;
        testEditorSettings().infoopen = false;
    }
    ~PalettesTest() override
    {
        testEditorSettings().toolsopen = false;
        testEditorSettings().infoopen = false;
        // Either window may already be gone by now; the QPointers are then null and there is
        // nothing to close.
        if (tools)
            tools->close();
        if (other)
            other->close();
    }

    // Opens the project (which closes the palettes of the one before) and
    // the tool palette of its window.
    MainWin* openWithTools(int cards)
    {
        MainWin* window = open(cardProject(cards));
        tools = new ToolbarWin(window->cardDocument(), window->toolState(), *window);
        window->palettes().enrol(tools);
        tools->show();
        return window;
    }
    void deactivate(MainWin* window)
    {
        // sendEvent runs the handler before it returns, so a test can look at the palettes right
        // away without waiting for the window system.
        QEvent deactivation(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &deactivation);
    }
    void activate(MainWin* window)
    {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activation);
    }

    QPointer<ToolbarWin> tools;
    QPointer<Window> other;
};

TEST_F(PalettesTest, AnotherDocumentInFrontHidesTheOpenPalettesUntilTheEditorComesBack)
{
    MainWin* window = openWithTools(1);
    other = new Window(Window::FrameKind::Document);
    other->show();
    deactivate(window);
    EXPECT_TRUE(tools->isHidden());
    // Hiding must leave the flag set, as it still records that the palette is open.
    EXPECT_TRUE(testEditorSettings().toolsopen);

    window->show();
    activate(window);
    EXPECT_FALSE(tools->isHidden());
    // The information palette's flag was false throughout, so coming back must not create one.
    EXPECT_EQ(window->palettes().existing(Palettes::Kind::Information), nullptr);
}

TEST_F(PalettesTest, APaletteInFrontHidesNothing)
{
    MainWin* window = openWithTools(1);
    tools->raise();
    tools->show();
    deactivate(window);
    EXPECT_FALSE(tools->isHidden());
}

TEST_F(PalettesTest, ADialogInFrontHidesNothing)
{
    MainWin* window = openWithTools(1);
    for (const Window::FrameKind kind :
         {Window::FrameKind::MovableModal, Window::FrameKind::ModalBox, Window::FrameKind::Sheet}) {
        other = new Window(kind);
        other->show();
        deactivate(window);
        EXPECT_FALSE(tools->isHidden()) << int(kind);
        // Closed before the next pass, so that each kind of dialog is tried without the one before
        // it.
        other->close();
    }
}

TEST_F(PalettesTest, APalettesTitleBarHoldsOnlyItsTitleAndACloseBox)
{
    openWithTools(1);
    const Qt::WindowFlags flags = tools->windowFlags();
    EXPECT_EQ(tools->windowType(), Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(PalettesTest, APaletteTheAuthorClosedIsNeverBroughtBack)
{
    MainWin* window = openWithTools(1);
    tools->close();
    testEditorSettings().toolsopen = false;
    // A deferred deletion runs only when its event is handled. Handling it here keeps the closed
    // palette from being found by the lookup at the end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // These three calls are the occasions on which a closed palette might reappear.
    window->ShowPalettes();
    window->DefaultPos();
    window->GoToCard(1);
    EXPECT_EQ(window->palettes().existing(Palettes::Kind::Tools), nullptr);
}

TEST_F(PalettesTest, PreviousAndNextFollowTheCardShown)
{
    const struct {
        int cards, card;
        bool previous, next;
    } cases[] = {{3, 1, false, true}, {3, 2, true, true}, {3, 3, true, false}, {1, 1, false, false}};
    for (const auto& c : cases) {
        MainWin* window = open(cardProject(c.cards));
        // Opening a project closed the palette of the one before.
        tools = new ToolbarWin(window->cardDocument(), window->toolState(), *window);
        window->palettes().enrol(tools);
        // Both buttons are fetched before the card changes, so the palette must update these same
        // widgets. In a one-card project both end up disabled.
        QWidget* previous = tools->Prev;
        QWidget* next = tools->nxt;
        window->GoToCard(c.card);
        EXPECT_EQ(previous->isEnabled(), c.previous) << c.cards << " " << c.card;
        EXPECT_EQ(next->isEnabled(), c.next) << c.cards << " " << c.card;
    }
}

TEST_F(PalettesTest, ClosingTheProjectClosesThePalettesAndClearsTheirFlags)
{
    MainWin* window = openWithTools(1);
    ASSERT_TRUE(window->close());
    // Either outcome will do: the palette is already destroyed, or it still exists but is no
    // longer registered as a window.
    EXPECT_TRUE(tools.isNull() || !WindowRegistry::windows().contains(tools.data()));
    EXPECT_FALSE(MainWin::MainWinOpen);
}
}
