#include "../shellfixture.h"

#include "editor/cardtext/cardtextarea.h"
#include "model/rtf/rtfreader.h"
#include "model/rtf/rtfwriter.h"
#include "support/dragsource.h"
#include "support/eventually.h"
#include "support/xinput.h"

#include <QFile>
#include <QTextEdit>
#include <QUrl>

namespace {

// The author has typed into the card text, unsaved, when another program
// drags data over it and drops it at its end.
class CardTextDragTest : public ShellTest {
protected:
    CardTextDragTest() { dialogs().reset(); }
    ~CardTextDragTest() override { dialogs().reset(); }

    // Opens a card and types at the end of its text.
    QTextEdit* typeIntoCard()
    {
        if (MainWin* open = editor.window()) {
            open->document().setChanged(false);
            open->SetAltered(false);
        }
        ProjectPtr project = smallProject(1);
        project->Cards[1]->RTFText = RtfWriter::write(StyledText::fromPlainText(QStringLiteral("Card")));
        MainWin* window = editor.openWith(project);
        if (!exposed(window) || !activated(window))
            return nullptr;
        QTextEdit* area = window->textArea();
        if (!XInput::clickAt(endOf(*area)) || !eventually([area] { return area->hasFocus(); })
            || !XInput::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+End"), QStringLiteral("space"),
                                 QStringLiteral("t"), QStringLiteral("y"), QStringLiteral("p"), QStringLiteral("e"),
                                 QStringLiteral("d")})
            || !eventually([area] { return area->toPlainText() == QStringLiteral("Card typed"); }))
            return nullptr;
        return area;
    }

    // The point of the screen at the end of the area's text.
    static QPoint endOf(const QTextEdit& area)
    {
        const QWidget& viewport = *area.viewport();
        return viewport.mapToGlobal(QPoint(viewport.width() - 4, viewport.height() - 4));
    }

    // Drags over the area, twice, each move answered as a copy without a
    // request for the data, then drops at the end of its text.
    static void dragAndDrop(DragSource& source, const QTextEdit& area)
    {
        for (const QPoint at : {endOf(area) - QPoint(20, 0), endOf(area)}) {
            const std::optional<DragSource::Reply> moved = source.moveTo(at);
            ASSERT_TRUE(moved);
            EXPECT_TRUE(moved->accepted);
            EXPECT_EQ(moved->action.toStdString(), "XdndActionCopy");
        }
        EXPECT_EQ(source.asked().join(QLatin1Char(',')).toStdString(), "");
        ASSERT_TRUE(source.drop());
    }

    // The messages shown once the drop was told, in one.
    QString told()
    {
        EXPECT_TRUE(eventually([this] { return !dialogs().texts().isEmpty(); }));
        return dialogs().texts().join(QLatin1Char('|'));
    }
};

}  // namespace

// However the source answers, a drag over the card text only asks for its
// data when dropped, and once for each form; a drop that brings nothing
// says why, and the text typed stays as it was, to be saved.
TEST_F(CardTextDragTest, ADropThatBringsNothingIsToldAndTheSourceIsAskedOnlyOnTheDrop)
{
    const qint64 megabyte = 1024 * 1024;
    const struct {
        const char* name;
        QStringList types;
        std::optional<DragSource::Answer> answer;
        const char* asked;
        const char* why;
    } cases[] = {
        {"a list never handed over", {QStringLiteral("text/uri-list")}, std::nullopt, "text/uri-list",
         "The program it was dragged from did not hand it over within 3 seconds."},
        {"a list of 300 MB",
         {QStringLiteral("text/uri-list")},
         DragSource::Answer{0, 300 * megabyte, "file:///tmp/none.rtf\\n"},
         "text/uri-list",
         "The program it was dragged from offers it only in a form larger than a drop takes here (64 MB)."},
        {"text of 300 MB",
         {QStringLiteral("UTF8_STRING")},
         DragSource::Answer{0, 300 * megabyte, "words "},
         "UTF8_STRING",
         "larger than a drop takes here (64 MB)."},
        {"text handed over late",
         {QStringLiteral("UTF8_STRING"), QStringLiteral("text/html")},
         DragSource::Answer{20000, 5, "words"},
         "UTF8_STRING",
         "did not hand it over within 3 seconds."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        QTextEdit* area = typeIntoCard();
        ASSERT_NE(area, nullptr);
        DragSource source(c.types, c.answer);
        ASSERT_TRUE(source.ready());
        dragAndDrop(source, *area);

        const QString message = told();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Nothing could be dropped."))) << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.why))) << message.toStdString();
        EXPECT_EQ(dialogs().texts().size(), 1);
        EXPECT_EQ(source.asked().join(QLatin1Char(',')).toStdString(), c.asked);
        EXPECT_EQ(area->toPlainText().toStdString(), "Card typed");

        // The typed text is saved.
        editor.window()->SaveTextData();
        EXPECT_EQ(RtfReader::read(editor.project()->Cards[1]->RTFText).plainText().toStdString(), "Card typed");
    }
}

// Dropped text lands when a card can store it; text that never could is
// refused with the too-long message before it is laid out.
TEST_F(CardTextDragTest, DroppedTextLandsWithinWhatACardStores)
{
    const struct {
        const char* name;
        qint64 size;
        const char* fill;
        const char* kept;
        const char* message;
    } cases[] = {
        {"a word", 6, " words", "Card typed words", nullptr},
        {"a megabyte", 1024 * 1024, "words ", "Card typed", "The text of card 1 is too long to be stored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        QTextEdit* area = typeIntoCard();
        ASSERT_NE(area, nullptr);
        DragSource source({QStringLiteral("UTF8_STRING"), QStringLiteral("text/plain")},
                          DragSource::Answer{0, c.size, c.fill});
        ASSERT_TRUE(source.ready());
        dragAndDrop(source, *area);

        if (c.message) {
            EXPECT_TRUE(told().startsWith(QLatin1String(c.message))) << told().toStdString();
        } else {
            ASSERT_TRUE(eventually([&] { return area->toPlainText() == QLatin1String(c.kept); }))
                << area->toPlainText().toStdString();
            EXPECT_EQ(dialogs().texts(), QStringList());
        }
        EXPECT_EQ(area->toPlainText().left(100).toStdString(), c.kept);
        EXPECT_EQ(source.asked().join(QLatin1Char(',')).toStdString(), "UTF8_STRING");
    }
}

// A file manager's drag of an RTF file is answered as a copy, and the file
// is read into the card text as a drop from this program is.
TEST_F(CardTextDragTest, AnRtfFileDraggedFromAFileManagerLands)
{
    QTextEdit* area = typeIntoCard();
    ASSERT_NE(area, nullptr);
    const QString path = dir.filePath(QStringLiteral("note.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1\\ansi Dropped}");
    file.close();
    // Its list names the file on a line (the source takes a backslash and an n for a line end).
    const QByteArray list = QUrl::fromLocalFile(path).toEncoded() + "\\n";
    DragSource source({QStringLiteral("text/uri-list")}, DragSource::Answer{0, list.size() - 1, list});
    ASSERT_TRUE(source.ready());
    dragAndDrop(source, *area);

    ASSERT_TRUE(eventually([&] { return area->toPlainText().contains(QLatin1String("Dropped")); }))
        << area->toPlainText().toStdString();
    EXPECT_TRUE(area->toPlainText().startsWith(QLatin1String("Card typed")));
    EXPECT_EQ(dialogs().texts(), QStringList());
    EXPECT_EQ(source.asked().join(QLatin1Char(',')).toStdString(), "text/uri-list");
}
