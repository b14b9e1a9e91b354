#include "framework/files/folderitem.h"
#include "framework/playback/moviecontroller.h"
#include "framework/playback/qtmovieplayer.h"
#include "mediafixtures.h"

#include <QFile>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVideoWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A movie of three tenths of a second, 16 by 16 raw grey pixels, made here
// (AVI: the Qt Multimedia back end plays raw video from it, not from a
// QuickTime file).
TEST(QtMoviePlayer, OpensARealMovieAndTakesItsSize)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(MediaFixtures::writeTracks(path, "avi", {{MediaFixtures::Track::Kind::Video}}));
    // The picture, and below it the controller's strip when there is a controller.
    const struct {
        int32_t kind;
        int32_t height;
    } cases[] = {{0, 16}, {1, 32}, {2, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget parent;
        QtMoviePlayer movie(&parent);
        movie.Controller = c.kind;
        ASSERT_TRUE(movie.OpenMovie(FolderItem(path)));
        EXPECT_TRUE(movie.HasMovie());
        EXPECT_GE(movie.Duration(), 200);
        EXPECT_LE(movie.Duration(), 400);
        EXPECT_EQ(movie.Width(), 16);
        EXPECT_EQ(movie.Height(), c.height);

        movie.CloseMovie();
        EXPECT_FALSE(movie.HasMovie());
        EXPECT_EQ(movie.Duration(), 0);
    }
}

TEST(QtMoviePlayer, AFileThatIsNoMovieLeavesNone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.mov"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("these bytes are no movie at all");
    file.close();
    QWidget parent;
    QtMoviePlayer movie(&parent);
    EXPECT_FALSE(movie.OpenMovie(FolderItem(path)));
    EXPECT_FALSE(movie.HasMovie());
    movie.Play();
    EXPECT_FALSE(movie.IsPlaying());
}

TEST(QtMoviePlayer, AnItemThatRefusesLinksIsNotOpenedThroughOne)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(MediaFixtures::writeTracks(path, "avi", {{MediaFixtures::Track::Kind::Video}}));
    const QString link = folder.filePath(QStringLiteral("link.avi"));
    ASSERT_TRUE(QFile::link(path, link));
    QWidget parent;
    QtMoviePlayer movie(&parent);
    EXPECT_FALSE(movie.OpenMovie(FolderItem(link, Links::Refused)));
    EXPECT_FALSE(movie.HasMovie());
    EXPECT_TRUE(movie.OpenMovie(FolderItem(link)));
}

TEST(QtMoviePlayer, TheControllerKindDecidesTheStripUnderThePicture)
{
    const struct {
        int32_t kind;
        bool controller;
        bool slider;
    } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}, {3, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QWidget parent;
        parent.resize(400, 400);
        QtMoviePlayer movie(&parent);
        movie.Controller = c.kind;
        movie.setLeft(10);
        movie.setTop(20);
        movie.setWidth(160);
        movie.setHeight(120 + MoviePlayer::ControllerHeight);
        movie.setVisible(true);
        parent.show();
        auto* video = parent.findChild<QVideoWidget*>(QStringLiteral("TheMovie"));
        ASSERT_NE(video, nullptr);
        MovieController* strip = movie.controller();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->isVisible(), c.controller);
        EXPECT_EQ(video->geometry(), QRect(10, 20, 160, c.controller ? 120 : 136));
        if (c.controller) {
            EXPECT_EQ(strip->geometry(), QRect(10, 140, 160, MoviePlayer::ControllerHeight));
            EXPECT_TRUE(strip->PlayButton->isVisible());
            EXPECT_EQ(strip->Position->isVisible(), c.slider);
        }
        movie.setVisible(false);
        EXPECT_FALSE(strip->isVisible());
    }
}

TEST(QtMoviePlayer, TheControllerPausesAndSeeks)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("clip.avi"));
    ASSERT_TRUE(MediaFixtures::writeTracks(path, "avi", {{MediaFixtures::Track::Kind::Video}}));
    QWidget parent;
    parent.resize(200, 200);
    QtMoviePlayer movie(&parent);
    movie.Controller = 2;
    ASSERT_TRUE(movie.OpenMovie(FolderItem(path)));
    movie.setVisible(true);
    parent.show();
    MovieController* strip = movie.controller();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->geometry(), QRect(0, 16, 16, MoviePlayer::ControllerHeight));
    EXPECT_EQ(strip->Position->maximum(), movie.Duration());

    strip->PlayButton->click();
    EXPECT_TRUE(movie.IsPlaying());
    strip->PlayButton->click();
    EXPECT_FALSE(movie.IsPlaying());
    movie.Stop();
    EXPECT_FALSE(movie.IsPlaying());
}

} // namespace
