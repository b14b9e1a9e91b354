/*
 * Checks when ProjectDocument announces a replaced project and a changed flag, by counting signals
 * with QSignalSpy, and that a document without a project has no file.
 */
#include "model/project/projectdocument.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(ProjectDocument, ReplacingTheProjectClearsTheChangedFlagAndAnnouncesIt)
{
    ProjectDocument document;
    document.setProject(std::make_shared<Project>());
    document.setChanged(true);
    // The spies come after the setup, so they count only what the second setProject emits.
    QSignalSpy replaced(&document, &ProjectDocument::projectReplaced);
    QSignalSpy flag(&document, &ProjectDocument::changedFlagChanged);

    document.setProject(std::make_shared<Project>());

    EXPECT_EQ(replaced.count(), 1);
    ASSERT_EQ(flag.count(), 1);
    EXPECT_FALSE(flag.at(0).at(0).toBool());
    EXPECT_FALSE(document.changed());
}

TEST(ProjectDocument, TheChangedFlagIsAnnouncedOnlyWhenItChanges)
{
    ProjectDocument document;
    document.setProject(std::make_shared<Project>());
    QSignalSpy flag(&document, &ProjectDocument::changedFlagChanged);

    document.setChanged(true);
    document.setChanged(true);
    document.setChanged(false);

    // The second setChanged(true) changes nothing, so three calls give two signals.
    ASSERT_EQ(flag.count(), 2);
    EXPECT_TRUE(flag.at(0).at(0).toBool());
    EXPECT_FALSE(flag.at(1).at(0).toBool());
}

TEST(ProjectDocument, NoProjectMeansNoFile)
{
    ProjectDocument document;
    document.setFile(FolderItem(QStringLiteral("/tmp/a.qvproj")));
    EXPECT_FALSE(document.isOpen());
    EXPECT_TRUE(document.file().isNull());
}
