#include "framework/dialogs/dialogbackend.h"
#include "support/scripteddialogs.h"

#include <gtest/gtest.h>

// A save dialog's file takes the extension of its type when the name has none.
TEST(DialogBackendSave, ANameWithoutAnExtensionGetsTheTypes)
{
    const struct {
        QStringList filters;
        const char* typed;
        const char* saved;
    } cases[] = {
        {{"Viririv Project (*.qvproj)"}, "/tmp/Game", "/tmp/Game.qvproj"},
        {{"Viririv Project (*.qvproj)"}, "/tmp/Game.qvproj", "/tmp/Game.qvproj"},
        {{"Viririv Project (*.qvproj)"}, "/tmp/Game.old", "/tmp/Game.old"},
        {{"TIFF (*.tif *.tiff)", "PNG (*.png)"}, "/tmp/Picture", "/tmp/Picture.tif"},
        {{"PNG (*.png)"}, "/tmp/a.b/Hero", "/tmp/a.b/Hero.png"},
        {{"special/any (*)"}, "/tmp/Sound", "/tmp/Sound"},
        {{}, "/tmp/Game", "/tmp/Game"},
    };
    ScriptedDialogs& dialogs = ScriptedDialogs::instance();
    for (const auto& c : cases) {
        dialogs.reset();
        dialogs.answerFile(FolderItem(QString::fromLatin1(c.typed)));
        const FolderItem saved = DialogBackend::current().saveFile(QString(), QString(), c.filters);
        EXPECT_EQ(saved.path(), QString::fromLatin1(c.saved)) << c.typed;
    }
    dialogs.reset();
    dialogs.answerFile(FolderItem());
    EXPECT_TRUE(DialogBackend::current().saveFile(QString(), QString(), {QStringLiteral("PNG (*.png)")}).isNull());
}
