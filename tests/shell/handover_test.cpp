#include "shellfixture.h"
#include "support/eventually.h"

// Documents that a later launch hands over go the way of those named on the
// command line: behind them while those wait for the start, at once afterwards.
class HandOverTest : public ShellTest {};

TEST_F(HandOverTest, HandedOverDocumentsFollowTheCommandLineOnes)
{
    app->setStartDocuments({projectFile(QStringLiteral("First.qvproj"), 3).path()});
    app->openDocuments({projectFile(QStringLiteral("Second.qvproj"), 5).path()});
    EXPECT_FALSE(editor.open());

    app->Event_Open();
    ASSERT_TRUE(eventually([this] {
        return editor.project() && editor.project()->MyDocument.Name() == QStringLiteral("Second.qvproj");
    }));
    EXPECT_EQ(editor.project()->MyDocument.Name(), QStringLiteral("Second.qvproj"));
    EXPECT_EQ(app->mySplashTimer(), nullptr);

    app->openDocuments({projectFile(QStringLiteral("Third.qvproj"), 7).path()});
    EXPECT_EQ(editor.project()->Settings.numcards, 7);
}
