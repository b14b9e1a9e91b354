/*
 * Runs the sound and movie statements of the script language against a test host and checks what
 * they make it do. For sounds, the host offers two named ones and lists the calls it receives. For
 * movies, a fake player opens files from a temporary folder and exposes its position, visibility
 * and looping. The player keeps its state between runs, so some tests build on earlier runs while
 * others close the movie before each case.
 */
#include "interpreterfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <utility>

namespace {

class SoundCommandsTest : public InterpreterFixture
{
protected:
    SoundCommandsTest()
    {
        // Only these two sounds exist. The tests use "Harp" as the name that matches neither.
        for (const char* name : {"Bell", "Gong"}) {
            auto sound = std::make_shared<QVSound>();
            sound->name = name;
            host.sounds.push_back(sound);
        }
    }
};

TEST_F(SoundCommandsTest, NamesThatMatchNoSoundFallBackAsEachStatementSays)
{
    // Nothing played yet: LOOPSOUND of an unknown name does nothing.
    run(lines({"LOOPSOUND \"Harp\"", "LET idle = SOUNDPLAYING(\"Harp\")", "PLAYSOUND \"bell\"",
               "LET bell = SOUNDPLAYING(\"BELL\")", "LET gong = SOUNDPLAYING(\"Gong\")",
               "LET any = SOUNDPLAYING(\"Harp\")", "LOOPSOUND \"Harp\"", "LOOPSOUND \"gong\"", "STOPSOUND \"Harp\"",
               "LET after = SOUNDPLAYING(\"Harp\")", "PLAYSOUND \"Gong\"", "STOPSOUND \"gong\"", "STOPSOUND"}));
    // The first LOOPSOUND and the SOUNDPLAYING queries leave no entry. "bell" finds Bell whatever
    // its case, the later LOOPSOUND "Harp" loops Bell as the sound played last, and STOPSOUND with
    // an unknown name stops everything, as it does without a name.
    EXPECT_EQ(host.soundCalls, QStringList({"play Bell", "loop Bell", "loop Gong", "stop all", "play Gong",
                                            "stop Gong", "stop all"}));
    EXPECT_EQ(number("idle"), 0);
    EXPECT_EQ(number("bell"), 1);
    EXPECT_EQ(number("gong"), 0);
    // For an unknown name, SOUNDPLAYING tells whether anything plays at all: 0 at the start, 1
    // while Bell plays and 0 after everything has stopped.
    EXPECT_EQ(number("any"), 1);
    EXPECT_EQ(number("after"), 0);
    EXPECT_TRUE(host.errors.empty());
}

TEST_F(SoundCommandsTest, PlayingAMissingSoundEndsTheRun)
{
    run(lines({"LET x = 1", "PLAYSOUND \"Harp\"", "LET after = 1"}));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0].message, QStringLiteral("Sound \"Harp\" can't be found."));
    EXPECT_EQ(host.errors[0].line, 2);
    EXPECT_EQ(number("after"), 0);
}

class MovieCommandsTest : public InterpreterFixture
{
protected:
    MovieCommandsTest()
    {
        host.root = FolderItem(folder.path());
        // The fake player takes the number in the file as the duration, which lets a test see that
        // the content was really read.
        write("clip.mov", "MOVIE 1500");
        write("notes.txt", "plain text");
    }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir folder;
    // A shorthand for the host's player. The host belongs to the base fixture, so it exists before
    // this reference is bound.
    FakeMoviePlayer& movie = host.movie;
};

TEST_F(MovieCommandsTest, LoadPlacesThePlayerAndOpensTheFile)
{
    // The numbers after the file are top, left and controller, in that order. Without a width and
    // height the player sizes itself.
    run(lines({"LOADMOVIE 1, \"clip.mov\", 40, 30, 2"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(movie.HasMovie());
    EXPECT_EQ(movie.Duration(), 1500);
    EXPECT_EQ(movie.Top(), 40);
    EXPECT_EQ(movie.Left(), 30);
    EXPECT_EQ(movie.Controller, 2);
    EXPECT_TRUE(movie.AutoResize);
    EXPECT_FALSE(movie.Visible()); // neither shown nor started
    EXPECT_EQ(movie.calls(), QStringList({"open clip.mov"}));

    // The longer form puts width and height before the controller. LOOPMOVIE turns looping on
    // first, so the check below shows that loading turns it off again.
    run(lines({"LOOPMOVIE 1", "LOADMOVIE 1, \"clip.mov\", 5, 6, 320, 240, 1"}));
    EXPECT_FALSE(movie.AutoResize);
    EXPECT_FALSE(movie.Looping);
    EXPECT_EQ(movie.Width(), 320);
    // With controller 1 the player is 16 higher than the 240 the script asked for.
    EXPECT_EQ(movie.Height(), 256);
    EXPECT_EQ(movie.Controller, 1);
}

TEST_F(MovieCommandsTest, PlayStopLoopAndKillActOnTheLoadedMovie)
{
    run(lines({"LOADMOVIE 1, \"clip.mov\", 0, 0, 0", "PLAYMOVIE 1"}));
    EXPECT_TRUE(movie.Visible());
    EXPECT_TRUE(movie.IsPlaying());
    // LOOPMOVIE toggles, so two of them in one script leave looping off and the single one after
    // that turns it on.
    run(lines({"LOOPMOVIE 1", "LET once = 1", "LOOPMOVIE 1"}));
    EXPECT_FALSE(movie.Looping);
    run("LOOPMOVIE 1");
    EXPECT_TRUE(movie.Looping);
    // Stopping hides the movie but keeps it loaded, so the next PLAYMOVIE needs no new LOADMOVIE.
    // Only KILLMOVIE lets go of it.
    run("STOPMOVIE 1");
    EXPECT_FALSE(movie.Visible());
    EXPECT_FALSE(movie.IsPlaying());
    run(lines({"PLAYMOVIE 1", "KILLMOVIE 1"}));
    EXPECT_FALSE(movie.Visible());
    EXPECT_FALSE(movie.HasMovie());
    EXPECT_TRUE(host.errors.empty());
    // The first entry, the opening, is skipped. LOOPMOVIE adds no entry, and KILLMOVIE on a
    // playing movie stops it before closing it.
    EXPECT_EQ(movie.calls().mid(1), QStringList({"play", "stop", "play", "stop", "close"}));
}

TEST_F(MovieCommandsTest, AMovieSwappedForALinkAfterItWasFoundIsNotRead)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.mov"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The outside file is a valid movie, so following the link would leave a movie loaded and
        // fail the test.
        file.write("MOVIE 9999");
    }
    // Slow yields, and clip.mov is swapped for a link to the outside while it
    // does: between the lookup and the check, or between the check and the
    // open.
    addMethod("Slow", QVMethod::ReturnNumber, "n", lines({"WAIT 1", "RETURN n"}));
    host.ticksPerYield = 1;
    const struct {
        const char* script;
        // Slow in the id runs before the file is checked, so the link is reported as a missing
        // file. Slow in a later argument runs after the check, so no error comes, but the open
        // still must not load anything.
        std::vector<QString> messages;
    } cases[] = {
        {"LOADMOVIE Slow(1), \"clip.mov\", 0, 0, 0", {QStringLiteral("Movie file is missing.")}},
        {"LOADMOVIE 1, \"clip.mov\", Slow(0), 0, 0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        write("clip.mov", "MOVIE 1500");
        host.errors.clear();
        movie.CloseMovie();
        bool swapped = false;
        host.onYield = [&] {
            // The host may yield more than once during the wait, and the swap must happen only the
            // first time.
            if (std::exchange(swapped, true))
                return;
            QFile::remove(folder.filePath(QStringLiteral("clip.mov")));
            QFile::link(secret, folder.filePath(QStringLiteral("clip.mov")));
        };
        run(c.script);
        // The callback refers to the local variable swapped, so it is removed before that variable
        // goes out of scope.
        host.onYield = {};
        // Without this check the case could pass although the file was never replaced.
        ASSERT_TRUE(swapped);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_FALSE(movie.HasMovie());
        // The name is now a link. If it stayed, the next pass would write clip.mov through it into
        // the outside file.
        QFile::remove(folder.filePath(QStringLiteral("clip.mov")));
    }
}

TEST_F(MovieCommandsTest, ErrorsNameTheIdBeforeTheFileAndTheMissingMovie)
{
    struct Case {
        const char* script;
        const char* message;
    };
    // The first case has both a wrong id and a missing file, and the id is the one reported.
    const Case cases[] = {
        {"LOADMOVIE 2, \"missing.mov\", 0, 0, 0", "Movie ID must be 1."},
        {"LOADMOVIE 1, \"missing.mov\", 0, 0, 0", "Movie file is missing."},
        {"PLAYMOVIE 1", "Uninitialized movie."},
        {"PLAYMOVIE 2", "Invalid movie ID: 2"},
        {"LOOPMOVIE 0", "Invalid movie ID: 0"},
        // A file that is no movie leaves none, unreported until it is used.
        {"LOADMOVIE 1, \"notes.txt\", 0, 0, 0\rSTOPMOVIE 1", "Uninitialized movie."},
        {"LOADMOVIE 1, \"clip.mov\", 0, 0, 0\rKILLMOVIE 1\rPLAYMOVIE 1", "Uninitialized movie."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        host.errors.clear();
        // A movie left from the case before would keep "Uninitialized movie." from being reported.
        movie.CloseMovie();
        run(QByteArray(c.script) + "\rLET after = 1");
        EXPECT_EQ(messages(), std::vector<QString>{QString::fromUtf8(c.message)});
        // The variable stays 0 because the error ends the script before its last line.
        EXPECT_EQ(number("after"), 0);
    }
}

} // namespace
