#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// The build of the project puts the stand-alone player beside the editor's
// program, where the game builds take it from.
TEST(EditorProgram, TheGamePlayerLiesBesideTheEditor)
{
    const QFileInfo editor(QStringLiteral(VIRIRIV_EDITOR));
    const QFileInfo player(editor.dir().filePath(QStringLiteral("viririv-player")));
    ASSERT_TRUE(player.isFile());
    EXPECT_TRUE(player.isExecutable());
}
