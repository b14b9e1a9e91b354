#include "framework/windows/windowslot.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace {
class SlotWindow : public Window {
public:
    explicit SlotWindow(int tag) : Window(FrameKind::FloatingPalette), tag(tag) {}
    int tag;
    int opened = 0;

protected:
    void Open() override { ++opened; }
};

TEST(WindowSlot, OpensOneWindowUntilItClosesThenBuildsANewOne)
{
    WindowSlot<SlotWindow> slot;
    EXPECT_EQ(slot.get(), nullptr);

    SlotWindow* first = slot.open(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->opened, 1);
    EXPECT_EQ(slot.open(2), first);
    EXPECT_EQ(first->tag, 1);
    EXPECT_EQ(first->opened, 1);

    // Closed under its own code: the slot holds no window although the
    // closed one lives until its hold ends.
    QPointer<SlotWindow> closing = first;
    {
        const Window::Hold busy(first);
        first->close();
        EXPECT_EQ(slot.get(), nullptr);
        SlotWindow* second = slot.open(3);
        EXPECT_NE(second, first);
        EXPECT_EQ(second->tag, 3);
        EXPECT_EQ(slot.get(), second);
        second->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(slot.get(), nullptr);
}
} // namespace
