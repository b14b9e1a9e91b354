#include "../shellfixture.h"

#include "editor/card/mainwin.h"
#include "framework/windows/menuitemnames.h"
#include "model/rtf/rtfwriter.h"
#include "support/eventually.h"
#include "support/hangingclipboardowner.h"
#include "support/xinput.h"

#include <QFile>
#include <QMenu>
#include <QTextEdit>

namespace {

const QString notHandedOver = QStringLiteral(
    "Nothing could be pasted.\n\nThe program it was copied from did not hand it over within 3 seconds. Try again "
    "when that program is idle, or copy a smaller part.");

// The card editor with the keyboard on the X server, while another program
// holds the clipboard and hangs.
class HangingClipboardTest : public ShellTest {
protected:
    HangingClipboardTest() { dialogs().reset(); }
    ~HangingClipboardTest() override { dialogs().reset(); }

    // The project with one card, its text area holding the keyboard focus.
    MainWin* openCard()
    {
        ProjectPtr project = smallProject(1);
        project->Cards[1]->RTFText = RtfWriter::write(StyledText::fromPlainText(QStringLiteral("Card"), {}));
        MainWin* window = editor.openWith(project);
        EXPECT_TRUE(exposed(window));
        EXPECT_TRUE(activated(window));
        EXPECT_TRUE(clickInto(*window->textArea()));
        return window;
    }

    // A click into the text area, which then holds the keyboard focus.
    static bool clickInto(QTextEdit& text)
    {
        const QPoint inside = text.mapToGlobal(QPoint(20, 10));
        return XInput::xdotool({QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y()),
                                QStringLiteral("click"), QStringLiteral("1")})
            && eventually([&] { return text.hasFocus(); });
    }

    static bool keys(const QStringList& keys)
    {
        return XInput::xdotool(QStringList{QStringLiteral("key")} + keys);
    }

    // Waits for the one message the action tells.
    bool toldOnce(const QString& message)
    {
        const bool told = eventually([&] { return !dialogs().texts().isEmpty(); });
        EXPECT_EQ(dialogs().texts(), QStringList{message});
        dialogs().reset();
        return told;
    }
};

}  // namespace

// The owner is asked once what it offers, by nobody who waits. Ctrl+S saves
// and the Edit menu opens without asking it anything; a paste, into the card
// text or onto the picture, asks it once, within the paste's bounds, and
// tells that nothing could be had.
TEST_F(HangingClipboardTest, TheEditorAnswersKeysMenusAndPastesWhileTheClipboardsOwnerHangs)
{
    const struct {
        const char* name;
        std::optional<HangingClipboardOwner::LateAnswer> answer;
    } owners[] = {
        {"an owner that never answers", std::nullopt},
        {"an owner that answers after ten seconds", HangingClipboardOwner::LateAnswer{10'000, "late"}},
    };
    int saves = 0;
    for (const auto& o : owners) {
        SCOPED_TRACE(o.name);
        MainWin* window = openCard();
        QTextEdit& text = *window->textArea();
        HangingClipboardOwner owner(o.answer);
        ASSERT_TRUE(owner.offered());
        ASSERT_TRUE(eventually([&] { return !owner.asked().isEmpty(); }));
        QStringList asked = owner.asked();
        EXPECT_EQ(asked, QStringList{QStringLiteral("TARGETS")});

        ASSERT_TRUE(keys({QStringLiteral("ctrl+End"), QStringLiteral("exclam")}));
        ASSERT_TRUE(eventually([&] { return editor.altered(); }));
        const QString saved = dir.filePath(QStringLiteral("Saved %1.qvproj").arg(++saves));
        dialogs().answerFile(FolderItem(saved));
        ASSERT_TRUE(keys({QStringLiteral("ctrl+s")}));
        EXPECT_TRUE(eventually([&] { return !editor.altered() && QFile::exists(saved); }));
        EXPECT_EQ(owner.asked(), asked);

        MenuItem* paste = bar.find(MenuItemNames::EditPaste);
        QMenu* menu = XInput::openMenuOf(window, paste);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(paste->Enabled());
        EXPECT_EQ(owner.asked(), asked);
        ASSERT_TRUE(keys({QStringLiteral("Escape")}));
        ASSERT_TRUE(eventually([&] { return !menu->isVisible(); }));
        ASSERT_TRUE(clickInto(text));

        dialogs().reset();
        ASSERT_TRUE(keys({QStringLiteral("ctrl+v")}));
        EXPECT_TRUE(toldOnce(notHandedOver));
        EXPECT_EQ(text.toPlainText(), QStringLiteral("Card!"));
        EXPECT_FALSE(editor.altered());
        asked << QStringLiteral("TARGETS");
        EXPECT_EQ(owner.asked(), asked);

        window->CurrentCardSetup();
        ASSERT_FALSE(text.hasFocus());
        const PicturePtr picture = window->CurrentCard()->Picture;
        ASSERT_TRUE(keys({QStringLiteral("ctrl+v")}));
        EXPECT_TRUE(toldOnce(notHandedOver));
        EXPECT_EQ(window->CurrentCard()->Picture, picture);
        asked << QStringLiteral("TARGETS");
        EXPECT_EQ(owner.asked(), asked);
        window->document().setChanged(false);
        window->close();
    }
}
