#include "../shellfixture.h"

#include "editor/card/paintingcanvas.h"
#include "media/manager/mediamanager.h"
#include "media/sprites/spriteadder.h"
#include "support/dragsource.h"
#include "support/eventually.h"
#include "support/openwindow.h"

#include <QFrame>
#include <QTabWidget>

namespace {

// Another program drags pictures or files onto the card window, the media
// palette or the sprite dialog of an open project.
class PictureDragTest : public ShellTest {
protected:
    PictureDragTest() { dialogs().reset(); }
    ~PictureDragTest() override
    {
        if (SpriteAdder* adder = existingWindow<SpriteAdder>())
            adder->close();
        if (MediaManager* palette = existingWindow<MediaManager>())
            palette->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app->preferences().editor.MediaPos.clear();
        dialogs().reset();
    }

    // The point of the screen at the middle of the widget, its window shown in front.
    static std::optional<QPoint> middleOf(QWidget* widget)
    {
        if (!widget)
            return std::nullopt;
        widget->window()->show();
        widget->window()->raise();
        if (!exposed(widget->window()))
            return std::nullopt;
        return widget->mapToGlobal(widget->rect().center());
    }
};

}  // namespace

// A move over the window asks the source nothing; the drop asks once for
// each form it reads, and one message tells what it brought or why nothing.
TEST_F(PictureDragTest, EachDropTargetAsksOnlyOnTheDropAndTellsWhatItCouldNotHave)
{
    const QStringList pictureOrFiles{QStringLiteral("image/png"), QStringLiteral("text/uri-list")};
    const DragSource::Answer goneFile{0, 26, "file:///nowhere/Bell.aiff\\n"};
    const struct {
        const char* name;
        std::function<QWidget*()> target;
        std::optional<DragSource::Answer> answer;
        const char* message;
    } cases[] = {
        {"the card window", [this] { return editor.window()->canvas(); }, std::nullopt,
         "Nothing could be dropped.\n\nThe program it was dragged from did not hand it over within 3 seconds."},
        {"the media palette", [] { return existingWindow<MediaManager>(); }, std::nullopt,
         "Nothing could be dropped.\n\nThe program it was dragged from did not hand it over within 3 seconds."},
        {"the media palette, a file that is gone", [] { return existingWindow<MediaManager>(); }, goneFile,
         "The file \u201CBell.aiff\u201D could not be imported."},
        {"the sprite dialog's picture",
         [] {
             SpriteAdder* adder = openWindow<SpriteAdder>();
             adder->TabPanel1->setCurrentIndex(1);
             return adder->ImageWell1;
         },
         std::nullopt,
         "Nothing could be dropped.\n\nThe program it was dragged from did not hand it over within 3 seconds."},
    };
    ASSERT_TRUE(app->commands().open(projectFile(QStringLiteral("a.qvproj"), 1)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        const std::optional<QPoint> at = middleOf(c.target());
        ASSERT_TRUE(at);
        DragSource source(pictureOrFiles, c.answer);
        ASSERT_TRUE(source.ready());
        for (const QPoint to : {*at - QPoint(5, 5), *at}) {
            const std::optional<DragSource::Reply> moved = source.moveTo(to);
            ASSERT_TRUE(moved);
            EXPECT_TRUE(moved->accepted);
        }
        EXPECT_EQ(source.asked().join(QLatin1Char(',')).toStdString(), "");
        ASSERT_TRUE(source.drop());

        ASSERT_TRUE(eventually([this] { return !dialogs().texts().isEmpty(); }));
        EXPECT_EQ(dialogs().texts().size(), 1);
        EXPECT_TRUE(dialogs().texts().value(0).startsWith(QString::fromUtf8(c.message)))
            << dialogs().texts().value(0).toStdString();
        // The files' list is read first, and the picture is not asked for once it was too slow.
        EXPECT_EQ(source.asked().join(QLatin1Char(',')).toStdString(), "text/uri-list");
    }
}
