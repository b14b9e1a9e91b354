#include "media/sprites/spritereferences.h"

#include <gtest/gtest.h>

namespace {

TEST(SpriteReferences, OnlyTheSpriteStatementsNamingTheSpriteChange)
{
    const struct {
        const char* script;
        const char* renamed;
    } cases[] = {
        {"CREATESPRITE 1, \"Hero\"", "CREATESPRITE 1, \"Knight\""},
        {"   recreatesprite 2, \"HERO\", 0, 0, 5, 5", "   recreatesprite 2, \"Knight\", 0, 0, 5, 5"},
        {"PRINT \"Hero\"\rCREATESPRITE 1, \"Heroine\"", "PRINT \"Hero\"\rCREATESPRITE 1, \"Heroine\""},
        {"LETS n$ = \"Hero\"\rCREATESPRITE 1, n$", "LETS n$ = \"Hero\"\rCREATESPRITE 1, n$"},
        {"IF x = 1 THEN\rCREATESPRITE x, \"hero\"\rEND IF", "IF x = 1 THEN\rCREATESPRITE x, \"Knight\"\rEND IF"},
    };
    for (const auto& c : cases) {
        Project project;
        auto card = std::make_shared<QVCard>();
        card->Scripts[0] = c.script;
        project.Cards.append(card);
        project.GlobalScripts.assign(Project::GlobalEventCount, QByteArray());
        project.GlobalScripts[0] = c.script;
        auto method = std::make_shared<QVMethod>();
        method->Script = c.script;
        project.Methods.append(method);
        SpriteReferences::Rename(project, "Hero", "Knight");
        EXPECT_EQ(card->Scripts[0], QByteArray(c.renamed)) << c.script;
        EXPECT_EQ(project.GlobalScripts[0], QByteArray(c.renamed)) << c.script;
        EXPECT_EQ(method->Script, QByteArray(c.renamed)) << c.script;
    }
}

TEST(SpriteReferences, ButtonsClickAreasAndMenuItemsAreRenamedToo)
{
    Project project;
    auto card = std::make_shared<QVCard>();
    card->Buttons[3]->Script = "CREATESPRITE 1, \"Hero\"";
    auto area = std::make_shared<QVClickArea>();
    area->Script = "CREATESPRITE 2, \"Hero\"";
    card->ClickAreas.append(area);
    project.Cards.append(card);
    auto item = std::make_shared<QVGameMenuItem>();
    item->script = "CREATESPRITE 3, \"Hero\"";
    project.GameMenuItems.push_back(item);
    EXPECT_EQ(SpriteReferences::Rename(project, "Hero", "Knight"), 3);
    EXPECT_EQ(card->Buttons[3]->Script, QByteArray("CREATESPRITE 1, \"Knight\""));
    EXPECT_EQ(area->Script, QByteArray("CREATESPRITE 2, \"Knight\""));
    EXPECT_EQ(item->script, QByteArray("CREATESPRITE 3, \"Knight\""));
    // A name with a double quote cannot stand in a literal.
    EXPECT_EQ(SpriteReferences::Rename(project, "Knight", "Sir \"K\""), 0);
    EXPECT_EQ(area->Script, QByteArray("CREATESPRITE 2, \"Knight\""));
}

} // namespace
