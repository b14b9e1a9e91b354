#include "framework/qtmovieplayer.h"
#include "mediafixtures.h"

#include <QFile>
#include <QTemporaryDir>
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
    QWidget parent;
    QtMoviePlayer movie(&parent);
    ASSERT_TRUE(movie.OpenMovie(path));
    EXPECT_TRUE(movie.HasMovie());
    EXPECT_GE(movie.Duration(), 200);
    EXPECT_LE(movie.Duration(), 400);
    EXPECT_EQ(movie.Width(), 16);
    EXPECT_EQ(movie.Height(), 32); // the picture and the controller's strip

    movie.CloseMovie();
    EXPECT_FALSE(movie.HasMovie());
    EXPECT_EQ(movie.Duration(), 0);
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
    EXPECT_FALSE(movie.OpenMovie(path));
    EXPECT_FALSE(movie.HasMovie());
    movie.Play();
    EXPECT_FALSE(movie.IsPlaying());
}

} // namespace
