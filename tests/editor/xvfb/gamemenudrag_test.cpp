#include "editor/dialogfixture.h"

#include "editor/projectdialogs/gamemenulist.h"
#include "editor/projectdialogs/gamemenusetup.h"
#include "framework/windows/windowslot.h"
#include "model/project/qvgamemenuitem.h"
#include "support/dragsource.h"
#include "support/eventually.h"
#include "support/openwindow.h"

namespace {
using GameMenuDragTest = DialogTest;
}

// Rows are moved by dragging them within the list. Another program's drag
// of a list's rows, in the very format the list makes, is not a move of
// ours: it is turned away and changes no row.
TEST_F(GameMenuDragTest, AnotherProgramsRowsAreTurnedAway)
{
    ProjectPtr project = cardProject(1);
    project->Settings.GameMenuName = QStringLiteral("Spells");
    project->Settings.HasGameMenu = true;
    for (const char* name : {"Fire", "Ice", "Wind"}) {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromLatin1(name);
        project->GameMenuItems.push_back(item);
    }
    open(project);
    WindowSlot<GameMenuSetup> slot;
    GameMenuSetup::Show(slot, existingWindow<MainWin>()->cardDocument(), {});
    GameMenuSetup* dialog = existingWindow<GameMenuSetup>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(exposed(dialog));
    GameMenuList* list = dialog->ListBox1;
    list->selectRow(0);
    const auto rows = [list] {
        QStringList names;
        for (int row = 0; row < list->rowCount(); ++row)
            names << list->cellText(row, GameMenuSetup::NameColumn);
        return names.join(QLatin1Char(',')).toStdString();
    };
    ASSERT_EQ(rows(), "Fire,Ice,Wind");

    DragSource source({list->model()->mimeTypes().first()});
    ASSERT_TRUE(source.ready());
    const QRect last = list->visualRect(list->model()->index(2, GameMenuSetup::NameColumn));
    const QPoint at = list->viewport()->mapToGlobal(last.center());
    for (const QPoint to : {at - QPoint(3, 3), at}) {
        const std::optional<DragSource::Reply> moved = source.moveTo(to);
        ASSERT_TRUE(moved);
        EXPECT_FALSE(moved->accepted);
    }
    const std::optional<DragSource::Reply> dropped = source.drop();
    ASSERT_TRUE(dropped);
    EXPECT_FALSE(dropped->accepted);
    EXPECT_EQ(rows(), "Fire,Ice,Wind");
    EXPECT_TRUE(source.asked().isEmpty());
    dialog->close();
}
