#include "shell/gameplayer.h"
#include "shelleditor.h"
#include "shellfixture.h"

#include <gtest/gtest.h>

// Without a fake, the shell reaches the game window of the run itself.
TEST(GamePlayerTest, TheRunsGameWindowAnswersAndEndsTheRun)
{
    ShellEditor editor;
    EXPECT_EQ(GamePlayer::current().card(), 0);
    EXPECT_EQ(GamePlayer::current().GlobalScript(0), 0u);
    editor.openWith(smallProject(2));
    editor.setRunning(true);
    ASSERT_TRUE(editor.running());
    GamePlayer::current().CloseUpGame(true);
    EXPECT_FALSE(editor.running());
}
