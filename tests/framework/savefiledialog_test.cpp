#include "framework/dialogs/savefiledialog.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The dialog opens beside the suggested item with its name typed in, also
// when that item is a folder; accepting a folder saves over it only when the
// caller says so, and opens it otherwise. No dialog is run: the test accepts
// each itself.
TEST(SaveFileDialogTest, OpensBesideTheSuggestedItemAndSavesOverOnlyTheFoldersItIsTold)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    ASSERT_TRUE(folder.mkpath(QStringLiteral("Hunt.app/Contents")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral("Games")));
    const DialogBackend::SavesOver games = [&](const FolderItem& item) {
        return item.path() == folder.filePath(QStringLiteral("Hunt.app"));
    };
    const struct {
        const char* suggested;
        bool savesOverGames;
        bool accepted;
        const char* openedIn; // where the dialog is after accepting; empty: where it started
    } cases[] = {
        {"Hunt.app", true, true, ""},
        {"Hunt.app", false, false, "Hunt.app"},
        {"Games", true, false, "Games"},
        {"New.app", true, true, ""},
    };
    for (const auto& c : cases) {
        const QString suggested = QString::fromLatin1(c.suggested);
        SCOPED_TRACE(c.suggested + std::string(c.savesOverGames ? " saving over games" : ""));
        SaveFileDialog dialog(nullptr, QStringLiteral("Save compiled game as:"), folder.filePath(suggested), {},
                              c.savesOverGames ? games : DialogBackend::SavesOver());
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        EXPECT_EQ(dialog.directory().absolutePath(), folder.absolutePath());
        EXPECT_EQ(dialog.selectedFiles(), QStringList(folder.filePath(suggested)));

        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.selectedFiles(), QStringList(folder.filePath(suggested)));
        }
        const QString openedIn = QString::fromLatin1(c.openedIn);
        EXPECT_EQ(dialog.directory().absolutePath(),
                  openedIn.isEmpty() ? folder.absolutePath() : folder.filePath(openedIn));
    }
}

// A name alone opens the dialog on that name.
TEST(SaveFileDialogTest, ANameWithoutAFolderIsTypedIn)
{
    SaveFileDialog dialog(nullptr, QString(), QStringLiteral("Untitled.qvproj"),
                          {QStringLiteral("Viririv Project (*.qvproj)")}, {});
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), QStringLiteral("Untitled.qvproj"));
}
