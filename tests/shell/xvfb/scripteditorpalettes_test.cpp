#include "editor/card/mainwin.h"
#include "editor/inspector/propertieseditor.h"
#include "framework/dialogs/dialogtools.h"
#include "scripteditor/scripteditor.h"
#include "startededitortest.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The editor as it starts for a user, with a saved project whose card has a
// button and a click area, and its four palettes open.
class ScriptEditorPalettesTest : public StartedEditorTest {
protected:
    MainWin* openProject()
    {
        const ProjectPtr project = smallProject(1);
        const QVCardPtr& card = project->Cards[1];
        card->NumButtons = 2;
        auto area = std::make_shared<QVClickArea>();
        area->left = 40;
        area->top = 40;
        area->width = 60;
        area->height = 50;
        area->clicknum = 1;
        card->ClickAreas.append(area);
        return openSaved(*project, dir.filePath(QStringLiteral("Palettes.qvproj")));
    }

    static bool allShown(const QList<Window*>& palettes, bool shown)
    {
        for (Window* palette : palettes) {
            if (palette->isVisible() != shown)
                return false;
        }
        return true;
    }

    // A real click on the button, where the X server has its window.
    static bool click(QPushButton* button)
    {
        QWidget* window = button->window();
        const QRect frame = XWindows::geometry(QString::number(window->winId()));
        if (frame.isEmpty())
            return false;
        const QPoint at = frame.topLeft() + button->mapTo(window, button->rect().center());
        return XInput::xdotool(QStringList{QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())} +
                               XInput::quickClicks(1));
    }

    QTemporaryDir dir;
};

} // namespace

// The card's script editor comes in front from the inspector's Edit… of the
// card, a button and a click area, a palette having the keyboard: each time
// the open palettes hide, as with Edit > Card Scripting, and they come back
// when the card window does.
TEST_F(ScriptEditorPalettesTest, AScriptEditorInFrontHidesThePalettesHoweverItCame)
{
    MainWin* card = openProject();
    ASSERT_NE(card, nullptr);
    card->palettes().showProperties();
    const QList<Window*> palettes = openPalettes(card);
    ASSERT_EQ(palettes.size(), 4);
    const QVClickAreaPtr area = card->CurrentCard()->ClickAreas[1];
    PropertiesEditor* inspector = card->palettes().properties();

    const struct {
        const char* way;
        std::function<void()> select;
        QPushButton* edit;
    } ways[] = {
        {"card", [&] { card->CurrentCardSetup(); }, inspector->CARDScriptEdit},
        {"button", [&] { card->EditButton(2); }, inspector->BTNScriptEdit},
        {"click area", [&] { card->EditClickArea(area); }, inspector->CAScriptEdit},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        ASSERT_TRUE(XInput::focus(QString::number(card->winId())));
        ASSERT_TRUE(eventually([&] { return QApplication::activeWindow() == card && allShown(palettes, true); }));
        way.select();
        ASSERT_TRUE(eventually([&] { return way.edit->isVisible() && exposed(inspector); }));
        ASSERT_TRUE(click(way.edit));
        EXPECT_TRUE(eventually([&] {
            const ScriptEditor* scripts = existingWindow<ScriptEditor>();
            return scripts && QApplication::activeWindow() == scripts && DialogTools::GetFrontNonFloating() == scripts &&
                   allShown(palettes, false);
        }));
    }
    ASSERT_TRUE(XInput::focus(QString::number(card->winId())));
    EXPECT_TRUE(eventually([&] { return allShown(palettes, true); }));
}
