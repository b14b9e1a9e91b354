#include "editor/card/mainwin.h"
#include "editor/projectdialogs/gamesetupwindow.h"
#include "framework/controls/numberfield.h"
#include "media/manager/mediamanager.h"
#include "media/sprites/centercanvas.h"
#include "media/sprites/spriteadder.h"
#include "model/rtf/rtfwriter.h"
#include "player/game/gamewindow.h"
#include "scripteditor/findreplace.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "startededitortest.h"
#include "support/dragsource.h"
#include "support/eventually.h"
#include "support/openwindow.h"
#include "support/xinput.h"
#include "support/xwindows.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr qint64 Megabyte = 1024 * 1024;

// The editor as it starts for an author, with a saved one-card project open,
// when another program drags text, pictures or files onto its windows and
// proposes to move them: the answer tells the source whether anything
// landed, and never that it was moved, so the source keeps what it has.
class DropAnswerTest : public StartedEditorTest {
protected:
    DropAnswerTest() { ScriptedDialogs::instance().reset(); }
    ~DropAnswerTest() override
    {
        if (SpriteAdder* adder = existingWindow<SpriteAdder>())
            adder->close();
        ScriptedDialogs::instance().reset();
    }

    MainWin* openProject()
    {
        const ProjectPtr project = smallProject(1);
        project->Cards[1]->RTFText = RtfWriter::write(StyledText::fromPlainText(QStringLiteral("Card")));
        return openSaved(*project, dir.filePath(QStringLiteral("Drops.qvproj")));
    }

    QString fileOf(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(FolderItem(path).writeAll(bytes));
        return path;
    }

    // A file manager's list of the files, each on a line.
    static DragSource::Answer listOf(const QStringList& paths)
    {
        QByteArray fill;
        for (const QString& path : paths)
            fill += QUrl::fromLocalFile(path).toEncoded() + "\\n";
        // The source takes a backslash and an n for a line end.
        return {0, fill.size() - paths.size(), fill};
    }

    // The point in the middle of the widget, its window shown in front,
    // where the X server has it.
    static std::optional<QPoint> inFront(QWidget* widget)
    {
        if (!widget)
            return std::nullopt;
        QWidget* window = widget->window();
        window->show();
        window->raise();
        const QString id = QString::number(window->winId());
        if (!eventually([&] { return window->isVisible() && XWindows::viewable(id); }))
            return std::nullopt;
        // A window manager may still place the window, and its layout may still move the
        // widget, once it can be seen: the point is taken once the window's place as
        // this program has it is the X server's, and two looks agree.
        QRect frame;
        QPoint inside;
        if (!eventually([&] {
                const QRect now = XWindows::geometry(id);
                const QPoint at = widget->mapTo(window, widget->rect().center());
                const bool known = now == QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
                const bool settled = !now.isEmpty() && known && now == frame && at == inside;
                frame = now;
                inside = at;
                return settled;
            }))
            return std::nullopt;
        return frame.topLeft() + inside;
    }

    // Drags the source's data to the point proposing a move, then drops it:
    // the window's answers to the moves, and to the drop.
    static std::optional<DragSource::Reply> moveAndDrop(DragSource& source, QPoint at)
    {
        source.propose(QStringLiteral("XdndActionMove"));
        for (const QPoint to : {at - QPoint(4, 4), at}) {
            const std::optional<DragSource::Reply> moved = source.moveTo(to);
            EXPECT_TRUE(moved);
            // Never a move: the data is not read before the drop.
            if (moved && moved->accepted) {
                EXPECT_EQ(moved->action.toStdString(), "XdndActionCopy");
            }
        }
        return source.drop();
    }

    QTemporaryDir dir;
};

}  // namespace

// Each drop target answers the source "not accepted" when nothing lands,
// with one message saying why where the author tried something, and a
// copy when something lands, however the source proposed to move it.
TEST_F(DropAnswerTest, EveryTargetTellsTheSourceWhetherItLandedAndNeverAMove)
{
    MainWin* card = openProject();
    ASSERT_NE(card, nullptr);
    const QString rtf = fileOf(QStringLiteral("note.rtf"), "{\\rtf1\\ansi Dropped}");
    const QString html = fileOf(QStringLiteral("page.html"), "<p>not a picture</p>");
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(image.save(png));
    const QString gone = dir.filePath(QStringLiteral("gone.rtf"));
    const QStringList text{QStringLiteral("UTF8_STRING"), QStringLiteral("text/plain")};
    const QStringList files{QStringLiteral("text/uri-list")};

    const auto cardText = [card] { return card->textArea()->viewport(); };
    const auto picture = [card] { return static_cast<QWidget*>(card->canvas()); };
    const auto media = [] { return static_cast<QWidget*>(existingWindow<MediaManager>()); };
    const auto spriteWell = [] {
        SpriteAdder* adder = openWindow<SpriteAdder>();
        adder->TabPanel1->setCurrentIndex(1);
        return adder->ImageWell1;
    };
    const auto script = [] {
        // The sprite dialog is modal.
        if (SpriteAdder* adder = existingWindow<SpriteAdder>())
            adder->close();
        choose(QStringLiteral("EditCardScripting"));
        ScriptEditor* editor = existingWindow<ScriptEditor>();
        if (!editor)
            return static_cast<QWidget*>(nullptr);
        // The first of the card's scripts.
        const QList<QListWidgetItem*> scripts = editor->ListBox1->findItems(QStringLiteral("   "), Qt::MatchStartsWith);
        if (scripts.isEmpty())
            return static_cast<QWidget*>(nullptr);
        editor->ListBox1->setCurrentItem(scripts.first());
        return editor->ScriptField->viewport();
    };
    const auto find = [] {
        ScriptEditor* editor = existingWindow<ScriptEditor>();
        if (!editor)
            return static_cast<QWidget*>(nullptr);
        editor->ScriptField->_FindMenuItem_Action();
        FindReplace* window = existingWindow<FindReplace>();
        return window ? static_cast<QWidget*>(window->findtxt) : nullptr;
    };
    const auto startingCard = [] {
        choose(QStringLiteral("EditGameSetup"));
        GameSetupWindow* setup = existingWindow<GameSetupWindow>();
        return setup ? static_cast<QWidget*>(setup->EditField2) : nullptr;
    };
    const struct {
        const char* name;
        std::function<QWidget*()> target;
        QStringList types;
        DragSource::Answer answer;
        bool accepted;
        // The start of the one message shown, none when empty.
        const char* message;
        std::function<bool()> landed;
    } cases[] = {
        {"text on the card text", cardText, text, {0, 6, " words"}, true, "",
         [card] { return card->textArea()->toPlainText().contains(QLatin1String("words")); }},
        {"too much text on the card text", cardText, text, {0, Megabyte, "words "}, false,
         "The text of card 1 is too long to be stored.", {}},
        {"a gone file on the card text", cardText, files, listOf({gone}), false,
         "The file \u201Cgone.rtf\u201D could not be read.", {}},
        {"an RTF file and a gone one on the card text", cardText, files, listOf({gone, rtf}), true,
         "The file \u201Cgone.rtf\u201D could not be read.",
         [card] { return card->textArea()->toPlainText().contains(QLatin1String("Dropped")); }},
        {"an HTML file on the card picture", picture, files, listOf({html}), false,
         "Either that was not a picture", {}},
        {"gone files on the media palette", media, files, listOf({gone, gone + QLatin1Char('2')}), false,
         "The 2 files could not be imported.", {}},
        {"an HTML file on the sprite dialog", spriteWell, files, listOf({html, png}), false,
         "Either that was not a picture", {}},
        {"a picture file on the sprite dialog", spriteWell, files, listOf({png}), true, "",
         [] { return existingWindow<SpriteAdder>()->TheSprite->getimage() != nullptr; }},
        {"too much text on the script", script, text, {0, 2 * Megabyte, "words "}, false,
         "Nothing could be dropped.", {}},
        {"text on the script", script, text, {0, 7, "dropped"}, true, "",
         [] { return existingWindow<ScriptEditor>()->ScriptField->Text().contains(QLatin1String("dropped")); }},
        {"300 MB of text on the Find field", find, text, {0, 300 * Megabyte, "words "}, false,
         "Nothing could be dropped.", {}},
        {"text on the Find field", find, text, {0, 5, "found"}, true, "",
         [] { return existingWindow<FindReplace>()->findtxt->text() == QLatin1String("found"); }},
        {"a number on the starting card", startingCard, text, {0, 2, "12"}, true, "",
         [] { return existingWindow<GameSetupWindow>()->EditField2->text().contains(QLatin1String("12")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs::instance().reset();
        const std::optional<QPoint> at = inFront(c.target());
        ASSERT_TRUE(at);
        DragSource source(c.types, c.answer);
        ASSERT_TRUE(source.ready());
        const std::optional<DragSource::Reply> finished = moveAndDrop(source, *at);
        ASSERT_TRUE(finished);
        EXPECT_EQ(finished->accepted, c.accepted);
        EXPECT_EQ(finished->action.toStdString(), c.accepted ? "XdndActionCopy" : "None");
        if (c.landed) {
            EXPECT_TRUE(eventually(c.landed));
        }
        if (*c.message) {
            ASSERT_TRUE(eventually([] { return !ScriptedDialogs::instance().texts().isEmpty(); }));
            EXPECT_TRUE(ScriptedDialogs::instance().texts().value(0).startsWith(QString::fromUtf8(c.message)))
                << ScriptedDialogs::instance().texts().value(0).toStdString();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ScriptedDialogs::instance().texts().size(), *c.message ? 1 : 0)
            << ScriptedDialogs::instance().texts().join(QLatin1Char('|')).toStdString();
    }
}

// A running game takes no drop: its source is told so, and the game goes on.
TEST_F(DropAnswerTest, ARunningGameTakesNoDrop)
{
    ASSERT_NE(openProject(), nullptr);
    choose(QStringLiteral("RunRun"));
    ASSERT_TRUE(eventually([] {
        return existingWindow<GameWindow>() && existingWindow<GameWindow>()->session().state.Running;
    }));
    ScriptedDialogs::instance().reset();
    GameWindow* game = existingWindow<GameWindow>();
    const std::optional<QPoint> at = inFront(game);
    ASSERT_TRUE(at);
    DragSource source({QStringLiteral("UTF8_STRING")}, DragSource::Answer{0, 5, "words"});
    ASSERT_TRUE(source.ready());
    const std::optional<DragSource::Reply> finished = moveAndDrop(source, *at);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->accepted);
    EXPECT_EQ(finished->action.toStdString(), "None");
    EXPECT_EQ(ScriptedDialogs::instance().texts(), QStringList());
    EXPECT_TRUE(game->session().state.Running);
    game->close();
    ASSERT_TRUE(eventually([] { return existingWindow<GameWindow>() == nullptr; }));
}

// A program that quits as soon as its data is dropped hands nothing over:
// the author is told so, and the card keeps its text.
TEST_F(DropAnswerTest, ASourceGoneAtItsDropIsTold)
{
    MainWin* card = openProject();
    ASSERT_NE(card, nullptr);
    ScriptedDialogs::instance().reset();
    const std::optional<QPoint> at = inFront(card->textArea()->viewport());
    ASSERT_TRUE(at);
    DragSource source({QStringLiteral("UTF8_STRING")}, DragSource::Answer{0, 5, "words"});
    ASSERT_TRUE(source.ready());
    ASSERT_TRUE(source.moveTo(*at));
    ASSERT_TRUE(source.dropAndClose());

    ASSERT_TRUE(eventually([] { return !ScriptedDialogs::instance().texts().isEmpty(); }));
    EXPECT_EQ(ScriptedDialogs::instance().texts(),
              QStringList{QStringLiteral("Nothing could be dropped.\n\nThe program it was dragged from closed before "
                                         "handing it over.")});
    EXPECT_EQ(card->textArea()->toPlainText().toStdString(), "Card");
}

// An ordinary Qt program's selected text, dragged onto the card text with
// the mouse: Qt proposes a move, and takes the text away when told so while
// the drag moves. Text the card cannot store, and text that lands, both
// leave the program its text.
TEST_F(DropAnswerTest, AQtProgramKeepsTheTextItDraggedWhetherItLandedOrNot)
{
    MainWin* card = openProject();
    ASSERT_NE(card, nullptr);
    QTextEdit* area = card->textArea();
    const struct {
        const char* name;
        int characters;
        bool lands;
    } cases[] = {
        {"more than a card stores", 200000, false},
        {"a word", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs::instance().reset();
        const std::optional<QPoint> at = inFront(area->viewport());
        ASSERT_TRUE(at);
        const QString before = area->toPlainText();
        // The source's window stands at the screen's bottom right, away from the editor's.
        QProcess source;
        source.start(QStringLiteral(VIRIRIV_TEXT_DRAG_SOURCE),
                     {QStringLiteral("1000"), QStringLiteral("820"), QString::number(c.characters)});
        ASSERT_TRUE(source.waitForStarted());
        ASSERT_TRUE(eventually([&] { return source.canReadLine() && source.readLine().trimmed() == "ready"; }));
        // Its window is on the screen where the mouse presses it, as the X
        // server has it: a press before it lands elsewhere.
        ASSERT_TRUE(eventually([&] {
            const QStringList shown = XWindows::windowsOf(source.processId());
            return std::any_of(shown.begin(), shown.end(),
                               [](const QString& window) { return XWindows::geometry(window).contains(QPoint(1040, 830)); });
        }));
        const auto xdotool = [](const QStringList& steps) { return XInput::xdotool(steps); };
        // Pressed on the selection, and moved past the distance that starts a drag.
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("1040"), QStringLiteral("830"),
                             QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                             QStringLiteral("0.2"), QStringLiteral("mousemove"), QStringLiteral("1060"),
                             QStringLiteral("850"), QStringLiteral("sleep"), QStringLiteral("0.2")}));
        // Over the card text, until its answer has reached the source.
        struct MoveCount : QObject {
            int moves = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                moves += event->type() == QEvent::DragMove;
                return false;
            }
        } filter;
        int& moves = filter.moves;
        area->viewport()->installEventFilter(&filter);
        for (const QPoint to : {*at - QPoint(6, 6), *at}) {
            const int seen = moves;
            ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}));
            ASSERT_TRUE(eventually([&] { return moves > seen; }));
        }
        ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        if (c.lands)
            ASSERT_TRUE(eventually([&] { return area->toPlainText().size() == before.size() + c.characters; }));
        else
            ASSERT_TRUE(eventually([] { return !ScriptedDialogs::instance().texts().isEmpty(); }));
        area->viewport()->removeEventFilter(&filter);

        source.write("length\n");
        ASSERT_TRUE(eventually([&] { return source.canReadLine(); }));
        EXPECT_EQ(source.readLine().trimmed().toStdString(), "length " + std::to_string(c.characters));
        if (!c.lands) {
            EXPECT_EQ(area->toPlainText(), before);
            EXPECT_TRUE(ScriptedDialogs::instance().texts().value(0).startsWith(
                QLatin1String("The text of card 1 is too long to be stored.")))
                << ScriptedDialogs::instance().texts().join(QLatin1Char('|')).toStdString();
        }
        source.kill();
        source.waitForFinished(10000);
    }
}
