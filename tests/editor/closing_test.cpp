#include "editorfixture.h"

#include "framework/windowregistry.h"

#include <QPointer>
#include <QTemporaryDir>

namespace {
class ClosingTest : public EditorTest {
protected:
    QTemporaryDir dir;
};

bool isOpen(Window* window)
{
    return window && WindowRegistry::windows().contains(window);
}

TEST_F(ClosingTest, TheSaveQuestionDecidesWhetherTheProjectCloses)
{
    enum class File { Untitled, Titled };
    enum class Save { Written, Cancelled, Failed, NotAsked };
    const struct {
        File file;
        const char* answer;
        Save save;
        bool closes;
    } cases[] = {
        {File::Untitled, "Save", Save::Written, true},   {File::Untitled, "Save", Save::Cancelled, false},
        {File::Titled, "Save", Save::Written, true},     {File::Titled, "Save", Save::Failed, false},
        {File::Untitled, "Don't Save", Save::NotAsked, true}, {File::Titled, "Don't Save", Save::NotAsked, true},
        {File::Untitled, "Cancel", Save::NotAsked, false}, {File::Titled, "Cancel", Save::NotAsked, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString label = QStringLiteral("%1 %2 %3").arg(int(c.file)).arg(QLatin1String(c.answer)).arg(int(c.save));
        ProjectPtr project = cardProject(2);
        const QString path = dir.filePath(QStringLiteral("Game%1.qvproj").arg(++n));
        const QString unwritable = dir.filePath(QStringLiteral("missing/folder/Game.qvproj"));
        if (c.file == File::Titled)
            project->MyDocument = FolderItem(c.save == Save::Failed ? unwritable : path);
        MainWin* window = open(project);
        QPointer<Window> other = new Window(Window::FrameKind::Document);
        other->show();
        window->SetAltered(true);

        dialogs().reset();
        dialogs().answer(QString::fromLatin1(c.answer));
        if (c.file == File::Untitled && c.save == Save::Written)
            dialogs().answerFile(FolderItem(path));
        else if (c.file == File::Untitled)
            dialogs().answerFile(FolderItem());
        const bool closed = window->close();

        EXPECT_EQ(closed, c.closes) << label.toStdString();
        EXPECT_EQ(isOpen(window), !c.closes) << label.toStdString();
        EXPECT_EQ(isOpen(other), !c.closes) << label.toStdString();
        EXPECT_EQ(MainWin::MainWinOpen, !c.closes) << label.toStdString();
        EXPECT_EQ(FolderItem(path).Exists(), c.save == Save::Written) << label.toStdString();
        ASSERT_FALSE(dialogs().shown().empty());
        EXPECT_EQ(dialogs().shown()[0].text,
                  QStringLiteral("Do you want to save the changes you made to the Viririv project \"%1\"?")
                      .arg(c.file == File::Untitled ? QStringLiteral("Untitled Project")
                                                    : project->MyDocument.Name()))
            << label.toStdString();
        if (!c.closes)
            EXPECT_TRUE(window->GetAltered()) << label.toStdString();
        if (c.save == Save::Failed)
            EXPECT_EQ(dialogs().texts().last(),
                      QStringLiteral("Could not create project file for writing. Project was not saved."));
        if (other) {
            other->close();
        }
        if (isOpen(window)) {
            window->PrivateAltered = false;
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ClosingTest, AnUnchangedProjectClosesWithoutAQuestionAndClosesThePalettes)
{
    MainWin* window = open(cardProject(1));
    QPointer<Window> other = new Window(Window::FrameKind::FloatingPalette);
    other->show();
    dialogs().reset();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs().shown().empty());
    EXPECT_FALSE(isOpen(other));
    EXPECT_FALSE(MainWin::MainWinOpen);
    EXPECT_EQ(MainWin::existing(), nullptr);
}

TEST_F(ClosingTest, OpeningTheNextProjectIsNotUndoneByLateActivationsOfTheClosedWindows)
{
    // Opening closes the project's windows; the window system may then still
    // deliver activations it queued for them, whenever a yield lets events in.
    QPointer<MainWin> first = open(cardProject(2));
    QPointer<Window> other = new Window(Window::FrameKind::Document);
    other->show();
    seam.CloseMeUp();
    for (Window* closed : {static_cast<Window*>(first.data()), other.data()}) {
        ASSERT_NE(closed, nullptr);
        QEvent late(QEvent::WindowActivate);
        QCoreApplication::sendEvent(closed, &late);
    }
    EXPECT_FALSE(isOpen(first));
    EXPECT_FALSE(isOpen(other));

    seam.openProject(cardProject(3));
    MainWin* next = MainWin::existing();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, first.data());
    EXPECT_EQ(next->project()->Settings.numcards, 3);
    next->GoToCard(3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(other.isNull());
    EXPECT_EQ(MainWin::existing(), next);
    EXPECT_EQ(title(*next), QStringLiteral("Untitled - Card 3"));
}
}
