#include "editormenu.h"

#include "editor/cardtext/cardtextfiles.h"
#include "model/rtf/rtfcost.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

namespace {

// Lists of files pasted or dropped into the card text, which holds typing
// not yet stored. Every message is answered at once, after running what was
// queued meanwhile, as a message's own loop does.
class CardTextFilesTest : public EditorMenuTest {
protected:
    void SetUp() override { window = open(cardProject(1)); }
    void TearDown() override { dialogs().setOnShow({}); }

    QTextEdit& area() { return *window->textArea(); }

    // The card text typed over, not stored.
    void type()
    {
        area().selectAll();
        QTest::keyClicks(&area(), QStringLiteral("Typed"));
        ASSERT_EQ(area().toPlainText(), QStringLiteral("Typed"));
    }

    QString file(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        EXPECT_EQ(out.write(content), content.size());
        return path;
    }

    static QMimeData* listOf(const QStringList& paths)
    {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        auto* data = new QMimeData;
        data->setUrls(urls);
        return data;
    }

    void paste(const QStringList& paths)
    {
        QGuiApplication::clipboard()->setMimeData(listOf(paths));
        QTest::keyClick(&area(), Qt::Key_V, Qt::ControlModifier);
    }

    void drop(const QStringList& paths)
    {
        const std::unique_ptr<QMimeData> data(listOf(paths));
        const QPoint end(area().viewport()->width() - 2, area().viewport()->height() - 2);
        QDragEnterEvent enter(end, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area().viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDragMoveEvent move(end, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area().viewport(), &move);
        QDropEvent dropped(QPointF(end), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area().viewport(), &dropped);
        EXPECT_TRUE(dropped.isAccepted());
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
    }

    // The messages the list brought, the way given, once all is told.
    QStringList told(const std::function<void()>& bring)
    {
        dialogs().reset();
        int showing = 0;
        dialogs().setOnShow([&showing](const ScriptedDialogs::Shown&) {
            EXPECT_EQ(++showing, 1) << "a message opened inside another's loop";
            QCoreApplication::processEvents();
            --showing;
        });
        bring();
        QCoreApplication::processEvents();
        dialogs().setOnShow({});
        return dialogs().texts();
    }

    QTemporaryDir dir;
    MainWin* window = nullptr;
};

// A list of thousands of files that are gone, beside one that lands and one
// of another kind: the file read lands where the typing stopped, and all
// that could not be read is told in one message, pasted or dropped.
TEST_F(CardTextFilesTest, FilesThatCannotBeReadAreToldInOneMessage)
{
    QStringList paths{file(QStringLiteral("Letter.rtf"), "{\\rtf1 Landed}")};
    for (int i = 1; i <= 3000; ++i)
        paths << dir.filePath(QStringLiteral("gone-%1.rtf").arg(i));
    paths << file(QStringLiteral("page.html"), "<p>Page</p>");
    const QString message = QStringLiteral(
        "3001 of the 3002 files could not be read into the card text.\n\n"
        "The file \u201Cgone-1.rtf\u201D could not be read. It is no longer there. Likewise \u201Cgone-2.rtf\u201D, "
        "\u201Cgone-3.rtf\u201D, \u201Cgone-4.rtf\u201D and 2996 more.\n\n"
        "\u201Cpage.html\u201D is not an RTF file. Only RTF files become card text; other files are not read.");
    const struct {
        const char* way;
        std::function<void()> bring;
    } ways[] = {
        {"pasted", [&] { paste(paths); }},
        {"dropped", [&] { drop(paths); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        type();
        EXPECT_EQ(told(way.bring), QStringList{message});
        EXPECT_EQ(area().toPlainText(), QStringLiteral("TypedLanded"));
    }
}

// One work budget for the whole list, and a bound on its names counted
// before any file is looked at: past them nothing of it lands, and it is
// told once. Each copy of the file takes a quarter of the budget.
TEST_F(CardTextFilesTest, AListThatWouldTakeTooLongIsRefusedWhole)
{
    const QString slow = file(QStringLiteral("slow.rtf"),
                              "{\\rtf1 a" + QByteArray("\\q").repeated(RtfCost::Budget / RtfCost::Token / 4) + "}");
    QStringList names;
    for (qsizetype i = 0; i <= CardTextFiles::MaxFiles; ++i)
        names << dir.filePath(QStringLiteral("%1.rtf").arg(i));
    const struct {
        const char* list;
        QStringList paths;
        QString message;
    } lists[] = {
        {"twenty copies of a slow file", QStringList(20, slow),
         QStringLiteral("The files would take too long to read.\n\nTogether they hold more than can be read in a "
                        "few seconds. Drop or paste fewer at once.")},
        {"more names than are read", names,
         QStringLiteral("The files could not be read into the card text.\n\nA drop or a paste reads at most %1 files "
                        "at once; this one names more.")
             .arg(CardTextFiles::MaxFiles)},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.list);
        type();
        EXPECT_EQ(told([&] { paste(list.paths); }), QStringList{list.message});
        EXPECT_EQ(area().toPlainText(), QStringLiteral("Typed"));
    }
}

}  // namespace
