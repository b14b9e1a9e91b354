/*
 * Checks which menu items the application enables by itself, depending on whether a project is
 * open and a game is running. Each case sets the state of the editor, lets
 * MenuHandlers::EnableMenuItems work the items out again and compares the enabled names as a whole
 * set, so an item too many fails as surely as one too few. The second test follows the caption of
 * the About item through the same call.
 */
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "shellfixture.h"

#include <set>

namespace {
// Collects the names of enabled items, leaving out separators and entries whose Count() is not 0.
// The set makes the order in the bar irrelevant.
std::set<QString> enabledItems(const MenuBar& bar)
{
    std::set<QString> names;
    for (MenuItem* item : bar.items()) {
        if (item->Enabled() && !item->isSeparator() && item->Count() == 0)
            names.insert(item->Name());
    }
    return names;
}
}

using EnablingTest = ShellTest;

TEST_F(EnablingTest, TheApplicationEnablesItsItemsByRunAndProjectState)
{
    const std::set<QString> always = {QStringLiteral("FileNew"), QStringLiteral("FileOpen"), QStringLiteral("aabout"),
                                      QStringLiteral("FileQuit")};
    // The sets build on each other: 4 names during a run, 8 without a project, 21 with one.
    std::set<QString> noProject = always;
    noProject.insert({QStringLiteral("HelpHelp"), QStringLiteral("EditPreferences"), QStringLiteral("HelpQVHomepage"),
                      QStringLiteral("HelpMessageBoards")});
    std::set<QString> project = noProject;
    project.insert({QStringLiteral("EditGameSetup"), QStringLiteral("FileImportPicture"),
                    QStringLiteral("SpecialRunThisCard"), QStringLiteral("SpecialRunCard"), QStringLiteral("FileSave"),
                    QStringLiteral("FileSaveAs"), QStringLiteral("compile"), QStringLiteral("RunRun"),
                    QStringLiteral("EditGameScripting"), QStringLiteral("SpecialResetWindowPositions"),
                    QStringLiteral("EditCardSetup"), QStringLiteral("EditCardScripting"),
                    QStringLiteral("GoToCardItem")});
    // A run always starts from an open project. The card editor window stays
    // hidden, so that only the application's own enabling is seen.
    const struct {
        // The order of the cases matters: a project opened in the second stays open, so the case
        // without one has to come first.
        bool running, open;
        std::set<QString> expected;
    } cases[] = {
        {false, false, noProject},
        {true, true, always},
        {false, true, project},
    };
    for (const auto& c : cases) {
        if (c.open && !editor.open())
            editor.openWith(smallProject(2));
        editor.setRunning(c.running);
        // Comes after openWith and setRunning, so that neither can leave the window visible when
        // the items are worked out.
        if (editor.window())
            editor.window()->hide();
        MenuHandlers::EnableMenuItems();
        EXPECT_EQ(enabledItems(bar), c.expected) << "running " << c.running << ", open " << c.open;
    }
}

TEST_F(EnablingTest, TheAboutCaptionIsResetOnlyOutsideARun)
{
    editor.openWith(smallProject(1));
    editor.setRunning(true);
    // A caption set during a run has to survive EnableMenuItems; after the run the same call puts
    // the editor's own caption back.
    EditorMenu::aabout()->setText(QStringLiteral("About the game"));
    MenuHandlers::EnableMenuItems();
    EXPECT_EQ(EditorMenu::aabout()->Text(), QStringLiteral("About the game"));
    editor.setRunning(false);
    MenuHandlers::EnableMenuItems();
    EXPECT_EQ(EditorMenu::aabout()->Text(), QStringLiteral("About Viririv\u2026"));
}
