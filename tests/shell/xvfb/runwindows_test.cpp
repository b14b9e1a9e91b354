#include "editorprogram.h"
#include "framework/files/binarystream.h"
#include "model/files/projectwriter.h"
#include "model/project/project.h"
#include "support/eventually.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The editor program on the X server running a game by real keys: the
// windows a run opens go with it, however it ends.
namespace {

using XWindows::focusedWindow;

// The visible windows of the process whose title matches.
QSet<QString> windowsOf(qint64 pid, const QString& title)
{
    const QStringList found = XWindows::windowsOf(pid, title);
    return {found.begin(), found.end()};
}

bool keys(const QString& typed)
{
    return XInput::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")}
                           + typed.split(QLatin1Char(' ')));
}

// Two cards. The first card's Open Card shows an alert. The game menu's Ask
// (Ctrl+K) asks a question, its Notes (Ctrl+T) opens the text window, and its
// Leave (Ctrl+J) quits.
bool writeGame(const QString& path)
{
    Project project;
    project.Settings.CreatorCode = QStringLiteral("QVqv");
    project.Settings.numcards = 2;
    project.Settings.begincard = 1;
    project.Settings.HasGameMenu = true;
    project.Settings.GameMenuName = QStringLiteral("Spells");
    for (int card = 0; card < 2; ++card)
        project.Cards.append(std::make_shared<QVCard>());
    project.Cards[1]->Scripts[0] = "NOTEALERT \"Welcome\"";
    const struct {
        const char* text;
        const char* key;
        QByteArray script;
    } items[] = {
        {"Ask", "K", "LET name$ = PROMPT$(\"Your name?\")"},
        {"Notes", "T", "TEXTWINDOW \"Notes\", \"Collect all five gems.\""},
        {"Leave", "J", "QUIT"},
    };
    for (const auto& each : items) {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromLatin1(each.text);
        item->CommandKey = QString::fromLatin1(each.key);
        item->script = each.script;
        project.GameMenuItems.push_back(item);
    }
    project.GlobalScripts.resize(Project::GlobalEventCount);
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(stream.data()) == stream.data().size();
}

QString listed(const QSet<QString>& windows)
{
    return QStringList(windows.begin(), windows.end()).join(QLatin1Char(' '));
}

// The editor program with the game open, and the windows of its run.
class RunWindows {
public:
    explicit RunWindows(const QTemporaryDir& home) : home_(home) {}
    ~RunWindows()
    {
        editor_.kill();
        editor_.waitForFinished();
    }

    // Starts the editor on the game: true once its card window shows.
    bool start()
    {
        const QString project = home_.filePath(QStringLiteral("game.qvproj"));
        if (!writeGame(project))
            return false;
        startEditorProgram(editor_, home_, {project});
        if (!editor_.waitForStarted())
            return false;
        pid_ = editor_.processId();
        return eventually([&] {
            card_ = onlyOne(titled(QStringLiteral(" - Card 1$")));
            editorWindows_ = titled(QStringLiteral(".*"));
            return !card_.isEmpty();
        }) && eventually([&] {
            // The palettes come with the card window.
            const QSet<QString> shown = titled(QStringLiteral(".*"));
            const bool settled = shown == editorWindows_ && shown.size() > 1;
            editorWindows_ = shown;
            return settled;
        });
    }

    // Runs the game from the card window by Ctrl+R: true once the first
    // card's alert has the keyboard, the compile's progress window gone, and
    // then the game window once the alert is answered.
    bool run()
    {
        if (!XInput::focus(card_) || !keys(QStringLiteral("ctrl+r")))
            return false;
        return firstCard();
    }

    // The first card shows its alert, a modal window over the game window
    // (not the variables viewer beside it), with the keyboard: the compile's
    // progress window is not on the screen; the alert answered, the game
    // window has the keyboard.
    bool firstCard()
    {
        QString alert;
        if (!eventually([&] {
                game_ = onlyOne(titled(QStringLiteral(" - Card 1$")));
                alert = focusedWindow();
                return !game_.isEmpty() && game_ != card_ && !alert.isEmpty() && alert != game_ &&
                       titled(QStringLiteral(".*")).contains(alert) && XWindows::modal(alert);
            }))
            return false;
        EXPECT_TRUE(titled(QStringLiteral("^Status$")).isEmpty());
        return keys(QStringLiteral("Return")) && eventually([&] { return focusedWindow() == game_; });
    }

    // Opens a question of the run: "menu" chooses Debug > Go To Card… through
    // the menu bar with the keyboard, else the keys are typed. True once a
    // new window with that title has the keyboard.
    bool ask(const QString& how, const QString& title)
    {
        const QSet<QString> before = titled(QStringLiteral(".*"));
        if (how == QStringLiteral("menu")) {
            // File, Edit, Spells, Debug; Restart Game, Go To Card….
            const QRect area = XWindows::geometry(game_);
            // The keys go to the menus once the File menu has opened.
            if (!XInput::clickAt(area.topLeft() + QPoint(16, 10))
                || !eventually([&] { return !titled(QStringLiteral(".*")).subtract(before).isEmpty(); })
                || !keys(QStringLiteral("Right Right Right Down Return")))
                return false;
        } else if (!keys(how)) {
            return false;
        }
        return eventually([&] {
            const QString focused = focusedWindow();
            return !before.contains(focused) && titled(QStringLiteral("^") + title + QStringLiteral("$")).contains(focused);
        });
    }

    // True once no window of the run shows: only the editor's windows, as
    // they were before it, with the card window taking the keyboard.
    bool ended()
    {
        return eventually([&] {
            return titled(QStringLiteral(".*")) == editorWindows_ && focusedWindow() == card_;
        });
    }

    const QString& game() const { return game_; }
    // The visible windows of the editor whose title matches.
    QSet<QString> titled(const QString& title) const { return windowsOf(pid_, title); }
    const QSet<QString>& editorWindows() const { return editorWindows_; }

private:
    static QString onlyOne(const QSet<QString>& windows) { return windows.size() == 1 ? *windows.begin() : QString(); }

    const QTemporaryDir& home_;
    QProcess editor_;
    qint64 pid_ = 0;
    QSet<QString> editorWindows_;
    QString card_;
    QString game_;
};

} // namespace

// A question open over the game (Debug > Go To Card…, or PROMPT$), then the
// run ended from it: Quit (Ctrl+Q), the game's QUIT from a menu key, or
// Ctrl+Alt+. (Restart Game and a close of the game window wait for the
// question). Afterwards only the editor's windows show and the card window
// has the keyboard; each next run starts from it, the compile's progress
// window gone before its first card.
TEST(RunWindowsTest, TheRunsQuestionsCloseWithTheRunHoweverItEnds)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
    RunWindows editor(home);
    ASSERT_TRUE(editor.start());

    const struct {
        const char* how;
        const char* title;
    } questions[] = {{"menu", "Go To Card"}, {"ctrl+k", "Question"}};
    const char* const endings[] = {"ctrl+q", "ctrl+j", "ctrl+alt+period"};
    for (const auto& question : questions) {
        for (const char* ending : endings) {
            SCOPED_TRACE(std::string(question.how) + " then " + ending);
            ASSERT_TRUE(editor.run());
            ASSERT_TRUE(editor.ask(QString::fromLatin1(question.how), QString::fromLatin1(question.title)));
            ASSERT_TRUE(keys(QString::fromLatin1(ending)));
            ASSERT_TRUE(editor.ended()) << "shown: " << listed(editor.titled(QStringLiteral(".*"))).toStdString()
                                        << "; editor's: " << listed(editor.editorWindows()).toStdString();
        }
    }
    // The editor still runs the game.
    ASSERT_TRUE(editor.run());
    ASSERT_TRUE(keys(QStringLiteral("ctrl+q")));
    EXPECT_TRUE(editor.ended());
}

// The text window open beside the game, then the run ended from the game
// window: Quit, the game's QUIT, Restart Game (whose new run is then quit) and,
// under a window manager, the game window's close. The text window goes
// with the run.
TEST(RunWindowsTest, TheTextWindowClosesWithTheRunHoweverItEnds)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("config")));
    RunWindows editor(home);
    ASSERT_TRUE(editor.start());

    QStringList endings = {QStringLiteral("ctrl+q"), QStringLiteral("ctrl+j"), QStringLiteral("ctrl+r")};
    // Without a window manager no one closes a window but the program.
    if (XWindows::windowManagerRuns())
        endings << QStringLiteral("alt+F4");
    for (const QString& ending : endings) {
        SCOPED_TRACE(ending.toStdString());
        ASSERT_TRUE(editor.run());
        ASSERT_TRUE(keys(QStringLiteral("ctrl+t")));
        QString notes;
        ASSERT_TRUE(eventually([&] {
            notes = editor.titled(QStringLiteral("^Notes$")).values().value(0);
            return !notes.isEmpty();
        }));
        // The keyboard goes to the text window and back to the game window.
        ASSERT_TRUE(XInput::focus(notes));
        ASSERT_TRUE(XInput::focus(editor.game()));
        ASSERT_TRUE(keys(ending));
        if (ending == QStringLiteral("ctrl+r")) {
            ASSERT_TRUE(editor.firstCard());
            EXPECT_TRUE(editor.titled(QStringLiteral("^Notes$")).isEmpty());
            ASSERT_TRUE(keys(QStringLiteral("ctrl+q")));
        }
        ASSERT_TRUE(editor.ended()) << "shown: " << listed(editor.titled(QStringLiteral(".*"))).toStdString()
                                    << "; editor's: " << listed(editor.editorWindows()).toStdString();
    }
}
