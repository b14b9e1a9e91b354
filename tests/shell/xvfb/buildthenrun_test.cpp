#include "editorprogram.h"
#include "framework/files/binarystream.h"
#include "framework/graphics/picture.h"
#include "model/files/projectwriter.h"
#include "model/project/project.h"
#include "support/eventually.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The editor program on the X server, asked by real keys to run the game
// while Special > Compile still builds it.
namespace {

using XWindows::focusedWindow;

bool keys(const QString& typed)
{
    return XInput::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")}
                           + typed.split(QLatin1Char(' ')));
}

// Cards with large pictures of noise, so that writing the built game takes a
// while; the first card's Open Card shows an alert.
bool writeGame(const QString& path, int cards)
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("QVqv");
    project.Settings.numcards = cards;
    project.Settings.begincard = 1;
    QRandomGenerator noise(93);
    for (int card = 0; card < cards; ++card) {
        auto made = std::make_shared<QVCard>();
        QImage image(1200, 900, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            noise.fillRange(line, image.width());
            for (int x = 0; x < image.width(); ++x)
                line[x] |= 0xff000000u;
        }
        made->Picture = Picture::fromImage(image);
        project.Cards.append(made);
    }
    project.Cards[1]->Scripts[0] = "NOTEALERT \"Welcome\"";
    project.GlobalScripts.resize(Project::GlobalEventCount);
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(stream.data()) == stream.data().size();
}

} // namespace

// Special > Compile builds a game whose pictures take a while to write; Run
// (Ctrl+R) is typed while the build's progress window shows. The build ends
// with its progress window and dialog gone, and the run (the one typed then,
// or else one asked from the card window) shows its first card's alert with
// the keyboard, no progress window on the screen; once the alert is answered
// the game window has the keyboard.
TEST(BuildThenRunTest, TheBuildsStatusWindowIsGoneBeforeTheRunsFirstCard)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
    const QString project = home.filePath(QStringLiteral("game.qvproj"));
    ASSERT_TRUE(writeGame(project, 12));
    QProcess editor;
    const auto stop = qScopeGuard([&] {
        editor.kill();
        editor.waitForFinished();
    });
    startEditorProgram(editor, home, {project});
    ASSERT_TRUE(editor.waitForStarted());
    const qint64 pid = editor.processId();
    const auto titled = [pid](const QString& title) {
        const QStringList found = XWindows::windowsOf(pid, title);
        return QSet<QString>(found.begin(), found.end());
    };
    const auto focusedTitled = [&](const QString& title) { return titled(title).contains(focusedWindow()); };
    QString card;
    ASSERT_TRUE(eventually([&] {
        const QSet<QString> found = titled(QStringLiteral(" - Card 1$"));
        card = found.size() == 1 ? *found.begin() : QString();
        return !card.isEmpty();
    }));
    ASSERT_TRUE(XInput::focus(card));
    ASSERT_TRUE(keys(QStringLiteral("ctrl+m")));
    ASSERT_TRUE(eventually([&] { return focusedTitled(QStringLiteral("^Compile$")); }));
    ASSERT_TRUE(keys(QStringLiteral("Return")));
    ASSERT_TRUE(eventually([&] { return focusedTitled(QStringLiteral("^Save compiled Macintosh game as:$")); }));
    ASSERT_TRUE(keys(QStringLiteral("Return")));
    ASSERT_TRUE(eventually([&] { return !titled(QStringLiteral("^Status$")).isEmpty(); }));
    ASSERT_TRUE(keys(QStringLiteral("ctrl+r")));

    const auto game = [&] {
        QSet<QString> found = titled(QStringLiteral(" - Card 1$"));
        found.remove(card);
        return found.size() == 1 ? *found.begin() : QString();
    };
    ASSERT_TRUE(eventually([&] {
        const bool built = titled(QStringLiteral("^(Status|Compile)$")).isEmpty()
                           && QFileInfo::exists(home.filePath(QStringLiteral("game.app/Contents/Resources/viririv.dat")));
        return built && (!game().isEmpty() || focusedWindow() == card);
    }));
    // A key typed into the build's windows may go with them: Run is then
    // asked again from the card window. The one typed may still come after
    // it, and a Run asked in a run starts the game again.
    const bool askedAgain = game().isEmpty();
    if (askedAgain) {
        ASSERT_TRUE(keys(QStringLiteral("ctrl+r")));
    }
    // The first card's alert, a modal window over the game window, has the
    // keyboard (not the variables viewer beside it); no progress window shows.
    QString alert;
    const auto newAlert = [&] {
        const QString focused = focusedWindow();
        const bool shown = !game().isEmpty() && focused != game() && focused != alert
                           && titled(QStringLiteral(".*")).contains(focused) && XWindows::modal(focused);
        if (shown)
            alert = focused;
        return shown;
    };
    ASSERT_TRUE(eventually(newAlert));
    EXPECT_TRUE(titled(QStringLiteral("^Status$")).isEmpty());
    ASSERT_TRUE(keys(QStringLiteral("Return")));
    bool again = false;
    ASSERT_TRUE(eventually([&] {
        again = askedAgain && newAlert();
        return again || focusedWindow() == game();
    }));
    if (again) {
        EXPECT_TRUE(titled(QStringLiteral("^Status$")).isEmpty());
        ASSERT_TRUE(keys(QStringLiteral("Return")));
        ASSERT_TRUE(eventually([&] { return focusedWindow() == game(); }));
    }
    ASSERT_TRUE(keys(QStringLiteral("ctrl+q")));
    EXPECT_TRUE(eventually([&] { return focusedWindow() == card && game().isEmpty(); }));
}
