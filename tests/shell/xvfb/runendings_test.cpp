#include "shell/run/gamerun.h"
#include "editor/card/mainwin.h"
#include "framework/files/binarystream.h"
#include "framework/windows/errorwindow.h"
#include "framework/files/folderitem.h"
#include "framework/core/framework.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menubar.h"
#include "framework/windows/windowregistry.h"
#include "model/files/projectreader.h"
#include "model/files/projectwriter.h"
#include "model/rtf/rtfreader.h"
#include "player/game/gamewindow.h"
#include "script/compiler/compileerrorviews.h"
#include "scripteditor/scripteditor.h"
#include "scripteditor/scriptarea.h"
#include "shell/app.h"
#include "shell/preferencesfile.h"
#include "shell/startup.h"
#include "support/eventually.h"
#include "support/scripteddialogs.h"
#include "support/xinput.h"
#include "support/openwindow.h"

#include <QDir>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A game of the corpus in tests/shell/xvfb/games: NAME.game holds its scripts
// under "== " headers (global N, card C event E, card C button B CAPTION,
// card C area A LEFT TOP WIDTH HEIGHT, method NAME) and what the author does
// during the run (click B, choose the menu item NAME with "menu", answer
// CAPTION to the scripting exception, whose error is given by "error"; and,
// as real X input in their order, "keys" KEY... typed and "clicks" N X Y, N
// quick clicks at window point X, Y);
// NAME.expected is the results file the run must leave in the game's folder.
struct CorpusGame {
    QString name;
    ProjectPtr project;
    QByteArray expected;
    int click = 0;
    QString menu;
    QString answer;
    QString error;
    QList<QStringList> inputs;
};

ProjectPtr twoCardProject()
{
    auto project = std::make_shared<Project>();
    project->Settings.CreatorCode = QStringLiteral("QVqv");
    project->Settings.numcards = 2;
    project->Settings.begincard = 1;
    project->GlobalScripts.resize(Project::GlobalEventCount);
    for (int i = 0; i < 2; ++i)
        project->Cards.append(std::make_shared<QVCard>());
    return project;
}

CorpusGame readGame(const QDir& folder, const QString& name)
{
    CorpusGame game{name, twoCardProject(), {}, 0, {}, {}, {}, {}};
    QByteArray source;
    EXPECT_TRUE(FolderItem(folder.filePath(name + QStringLiteral(".game"))).readAll(source));
    EXPECT_TRUE(FolderItem(folder.filePath(name + QStringLiteral(".expected"))).readAll(game.expected));
    QByteArray* script = nullptr;
    for (const QByteArray& line : source.split('\n')) {
        if (line.startsWith('#') || (!line.startsWith("== ") && !script))
            continue;
        if (!line.startsWith("== ")) {
            script->append(script->isEmpty() ? line : '\r' + line);
            continue;
        }
        const QList<QByteArray> words = line.mid(3).split(' ');
        const QString rest = QString::fromUtf8(line.mid(3 + words[0].size() + 1));
        script = nullptr;
        if (words[0] == "global") {
            script = &game.project->GlobalScripts[size_t(words[1].toInt())];
        } else if (words[0] == "card" && words[2] == "event") {
            script = &game.project->Cards[words[1].toInt()]->Scripts[size_t(words[3].toInt())];
        } else if (words[0] == "card" && words[2] == "button") {
            QVCard& card = *game.project->Cards[words[1].toInt()];
            card.NumButtons = 2;
            QVButton& button = *card.Buttons[words[3].toInt()];
            button.Caption = QString::fromUtf8(words.value(4));
            button.Visible = button.Enabled = true;
            script = &button.Script;
        } else if (words[0] == "card" && words[2] == "area") {
            auto area = std::make_shared<QVClickArea>();
            area->left = words.value(4).toInt();
            area->top = words.value(5).toInt();
            area->width = words.value(6).toInt();
            area->height = words.value(7).toInt();
            area->enabled = true;
            area->clicknum = words[3].toInt();
            game.project->Cards[words[1].toInt()]->ClickAreas.append(area);
            script = &area->Script;
        } else if (words[0] == "keys" || words[0] == "clicks") {
            game.inputs << QString::fromUtf8(line.mid(3)).split(QLatin1Char(' '));
        } else if (words[0] == "method") {
            auto method = std::make_shared<QVMethod>();
            method->Name = words[1];
            game.project->Methods.append(method);
            script = &method->Script;
        } else if (words[0] == "click") {
            game.click = words[1].toInt();
        } else if (words[0] == "menu") {
            game.menu = rest;
        } else if (words[0] == "answer") {
            game.answer = rest;
        } else if (words[0] == "error") {
            game.error = rest;
        } else {
            ADD_FAILURE() << "unknown header " << line.toStdString();
        }
    }
    return game;
}

QByteArray projectBytes(const Project& project)
{
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    return stream.data();
}

QByteArray fileBytes(const QString& path)
{
    QByteArray bytes;
    FolderItem(path).readAll(bytes);
    return bytes;
}

// Types the keys and gives the clicks of the game's inputs to the game
// window, through the X server.
bool sendInputs(GameWindow* window, const QList<QStringList>& inputs)
{
    if (!activated(window))
        return false;
    for (const QStringList& input : inputs) {
        QStringList arguments;
        if (input.constFirst() == QStringLiteral("keys")) {
            arguments << QStringLiteral("key") << QStringLiteral("--delay") << QStringLiteral("20") << input.mid(1);
        } else {
            const QPoint at = window->content()->mapToGlobal(QPoint(input.value(2).toInt(), input.value(3).toInt()));
            arguments << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
                      << XInput::quickClicks(input.value(1).toInt());
        }
        if (!XInput::xdotool(arguments))
            return false;
    }
    return true;
}

// The editor as a user starts it: every production registration of the
// start-up, the application's opening with the project named on the command
// line. Only the dialog back end is the tests' scripted one; it runs an event
// loop of its own while "shown", as a real modal dialog does.
class RunEndingsTest : public ::testing::Test {
protected:
    RunEndingsTest() : previousBar_(MenuBar::application())
    {
        PreferencesFile::location().Delete();
        ScriptedDialogs::instance().setOnShow([](const ScriptedDialogs::Shown&) {
            QEventLoop modal;
            QTimer::singleShot(20, &modal, &QEventLoop::quit);
            modal.exec(QEventLoop::DialogExec);
        });
    }
    ~RunEndingsTest() override
    {
        ScriptedDialogs::instance().setOnShow({});
        if (MainWin* editor = existingWindow<MainWin>()) {
            editor->document().setChanged(false);
            editor->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (Window* window : WindowRegistry::windows())
            delete window;
        app_.reset();
        // The start-up's seams point into this application; later tests install their own.
        CompileErrorViews::install(nullptr);
        MenuBar::setApplication(previousBar_);
        PreferencesFile::location().Delete();
    }

    void start(const QString& firstProject)
    {
        app_ = Startup::run();
        app_->setStartDocuments({firstProject});
        Framework::guard([this] { app_->Event_Open(); });
    }

    // Chooses a menu command from inside the event loop, as a key press does.
    static void choose(const char* item)
    {
        QTimer::singleShot(0, qApp, [name = QString::fromLatin1(item)] { MenuHandlers::dispatch(name); });
    }

    std::unique_ptr<App> app_;

private:
    MenuBar* previousBar_;
};

// The corpus runs in this many groups, each in an editor session of its own, so
// that test entries running side by side share it.
constexpr int corpusGroups = 4;

class CorpusGroupTest : public RunEndingsTest, public ::testing::WithParamInterface<int> {};

// Every game of a group is run three times in one editor session, ending in
// each way a run can end; after the runs the project is as it was, and a card
// change and a save still work.
TEST_P(CorpusGroupTest, EveryCorpusGameEndsItsRunsAndLeavesTheEditorWorking)
{
    const QDir corpus(qEnvironmentVariable("VIRIRIV_SOURCE_DIR") + QStringLiteral("/tests/shell/xvfb/games"));
    const QStringList files = corpus.entryList({QStringLiteral("*.game")}, QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), corpusGroups) << corpus.path().toStdString();
    QStringList names;
    for (qsizetype i = GetParam(); i < files.size(); i += corpusGroups)
        names << files[i].chopped(5);

    QTemporaryDir folder;
    ScriptedDialogs& dialogs = ScriptedDialogs::instance();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const CorpusGame game = readGame(corpus, name);
        const QDir gameFolder(folder.filePath(name));
        ASSERT_TRUE(gameFolder.mkpath(QStringLiteral(".")));
        const QString path = gameFolder.filePath(name + QStringLiteral(".qvproj"));
        const QByteArray written = projectBytes(*game.project);
        ASSERT_TRUE(FolderItem(path).writeAll(written));

        if (!app_)
            start(path);
        else
            app_->openDocuments({path});
        ASSERT_TRUE(eventually([&] {
            return existingWindow<MainWin>() && existingWindow<MainWin>()->isVisible() &&
                   existingWindow<MainWin>()->MyDocument() == FolderItem(path);
        }));
        MainWin* editor = existingWindow<MainWin>();
        const QString results = gameFolder.filePath(QStringLiteral("results.txt"));

        for (int run = 1; run <= 3; ++run) {
            SCOPED_TRACE(run);
            QFile::remove(results);
            dialogs.reset();
            if (!game.answer.isEmpty())
                dialogs.answer(game.answer);
            choose("RunRun");
            if (game.click || !game.menu.isEmpty() || !game.inputs.isEmpty()) {
                ASSERT_TRUE(eventually([&] {
                    // Open Card has run: it writes the results file first.
                    const GameWindow* window = existingWindow<GameWindow>();
                    return QFile::exists(results) && window && window->isVisible() && window->session().state.Running &&
                           (!game.click || window->GameButton(size_t(game.click - 1))->isVisible());
                }));
                if (game.click)
                    QTest::mouseClick(existingWindow<GameWindow>()->GameButton(size_t(game.click - 1)), Qt::LeftButton);
                else if (!game.menu.isEmpty())
                    choose(qPrintable(game.menu));
                else
                    ASSERT_TRUE(sendInputs(existingWindow<GameWindow>(), game.inputs));
            }
            const bool debug = game.answer == QStringLiteral("Debug Script");
            ASSERT_TRUE(eventually([&] {
                return QFile::exists(results) && !app_->run().running() && editor->isVisible() &&
                       (!debug || existingWindow<ScriptEditor>());
            })) << "results " << QFile::exists(results) << ", running " << app_->run().running() << ", editor shown "
                << editor->isVisible() << ", script window " << (existingWindow<ScriptEditor>() != nullptr)
                << ", dialogs: " << dialogs.texts().join(QLatin1Char('/')).toStdString();
            EXPECT_EQ(fileBytes(results), game.expected);
            ASSERT_EQ(existingWindow<MainWin>(), editor);
            EXPECT_FALSE(app_->quitting());

            std::vector<QString> questions;
            for (const ScriptedDialogs::Shown& shown : dialogs.shown())
                questions.push_back(shown.question.message + QLatin1Char('|') + shown.question.explanation);
            if (game.error.isEmpty()) {
                EXPECT_TRUE(questions.empty()) << questions.front().toStdString();
            } else {
                ASSERT_FALSE(questions.empty());
                EXPECT_TRUE(questions.front().startsWith(QStringLiteral("Scripting Exception|")));
                EXPECT_TRUE(questions.front().endsWith(QStringLiteral("Error: ") + game.error))
                    << questions.front().toStdString();
            }
            if (ScriptEditor* script = existingWindow<ScriptEditor>())
                script->close();
        }

        // The project and its file are as they were.
        EXPECT_FALSE(editor->GetAltered());
        EXPECT_EQ(fileBytes(path), written);
        for (int card = 1; card <= 2; ++card)
            EXPECT_EQ(editor->project()->Cards[card]->Scripts, game.project->Cards[card]->Scripts);
        EXPECT_EQ(editor->project()->GlobalScripts, game.project->GlobalScripts);

        // Still editable: another card, typed text, a save.
        editor->GoToCard(2);
        ASSERT_EQ(editor->cardNumber(), 2);
        editor->textArea()->setPlainText(QStringLiteral("edited after ") + name);
        EXPECT_TRUE(editor->GetAltered());
        choose("FileSave");
        ASSERT_TRUE(eventually([&] { return !editor->GetAltered(); }));
        ProjectReader reader(fileBytes(path));
        const ProjectReadResult& read = reader.read();
        ASSERT_TRUE(read.project);
        EXPECT_EQ(RtfReader::read(read.project->Cards[2]->RTFText).plainText(), QStringLiteral("edited after ") + name);
        EXPECT_EQ(read.project->Cards[1]->Scripts, game.project->Cards[1]->Scripts);
    }
}

INSTANTIATE_TEST_SUITE_P(RunEndingsTest, CorpusGroupTest, ::testing::Range(0, corpusGroups));

// Debug Script at a run-time error: the editor's windows come back, then the
// failing script opens at its line with the error note under it, which stays
// once the windows have settled.
TEST_F(RunEndingsTest, DebugScriptShowsTheErrorNoteUnderTheFailingLine)
{
    QTemporaryDir folder;
    ProjectPtr project = twoCardProject();
    project->Cards[1]->Scripts[0] = "DIM clues(3)\rLET clues(6) = 1";
    const QString path = folder.filePath(QStringLiteral("Clues.qvproj"));
    ASSERT_TRUE(FolderItem(path).writeAll(projectBytes(*project)));
    start(path);
    ASSERT_TRUE(eventually([] { return existingWindow<MainWin>() && existingWindow<MainWin>()->isVisible(); }));
    ASSERT_TRUE(activated(existingWindow<MainWin>()));

    ScriptedDialogs::instance().reset();
    ScriptedDialogs::instance().answer(QStringLiteral("Debug Script"));
    // The exception's dialog is a window of its own that takes the focus and
    // gives it back when it closes.
    ScriptedDialogs::instance().setOnShow([](const ScriptedDialogs::Shown&) {
        QDialog box;
        box.open();
        EXPECT_TRUE(activated(&box));
        box.accept();
    });
    choose("RunRun");
    ASSERT_TRUE(eventually([&] {
        const ScriptEditor* script = existingWindow<ScriptEditor>();
        return !app_->run().running() && script && script->isActiveWindow();
    }));
    ScriptEditor* script = existingWindow<ScriptEditor>();
    // The script window is in front for good: every window came back first.
    ASSERT_TRUE(activated(script));
    QCoreApplication::processEvents();
    EXPECT_EQ(script->ScriptField->SelectedLines(), QStringLiteral("Line 2 of 2"));
    ErrorWindow* note = script->ScriptField->myErrWindow;
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->StaticText1->text(), QStringLiteral("Array out of bounds."));
}

} // namespace
