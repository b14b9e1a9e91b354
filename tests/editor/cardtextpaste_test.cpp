#include "editormenu.h"

#include "model/project/styledtextdocument.h"
#include "model/styledtextsamples.h"

#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

namespace {
using StyledTextSamples::describe;

class CardTextPasteTest : public EditorMenuTest {
protected:
    void SetUp() override { window = open(cardProject(2)); }

    QTextEdit& area() { return *window->textArea(); }
    std::string shown() { return describe(StyledTextDocument::fromDocument(*area().document())).toStdString(); }

    MainWin* window = nullptr;
};
}

// Data that brings no text pastes nothing, wherever the cursor is and
// whatever is selected: the text, its undo and its changed mark stay, and
// the author is told.
TEST_F(CardTextPasteTest, APasteThatBringsNoTextChangesNothingAndSaysSo)
{
    const struct {
        const char* offered;
        std::function<void(QMimeData&)> fill;
    } offers[] = {
        {"a picture alone", [](QMimeData& d) { d.setData(QStringLiteral("image/png"), "\x89PNG"); }},
        {"an empty page", [](QMimeData& d) { d.setHtml(QString()); }},
        {"a page of a picture alone",
         [](QMimeData& d) { d.setHtml(QStringLiteral("<html><body><p><img src=\"photo.jpg\"></p></body></html>")); }},
        {"RTF of a picture alone",
         [](QMimeData& d) {
             d.setData(QStringLiteral("text/rtf"),
                       QByteArrayLiteral("{\\rtf1\\ansi{\\*\\shppict{\\pict\\pngblip 89504e47}}}"));
         }},
    };
    const struct {
        const char* where;
        int from;
        int to;
    } places[] = {
        {"in an empty paragraph", 5, 5},
        {"over a selection", 1, 3},
    };
    for (const auto& offer : offers) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(offer.offered) + ", " + place.where);
            area().setPlainText(QStringLiteral("Card\n"));
            ASSERT_TRUE(window->SaveTextData());
            window->SetAltered(false);
            area().document()->clearUndoRedoStacks();
            QTextCursor cursor(area().document());
            cursor.setPosition(place.from);
            cursor.setPosition(place.to, QTextCursor::KeepAnchor);
            area().setTextCursor(cursor);
            const std::string before = shown();
            dialogs().reset();
            auto* data = new QMimeData;
            offer.fill(*data);
            QGuiApplication::clipboard()->setMimeData(data);

            QTest::keyClick(&area(), Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            EXPECT_EQ(shown(), before);
            EXPECT_EQ(area().textCursor().selectionStart(), place.from);
            EXPECT_EQ(area().textCursor().selectionEnd(), place.to);
            EXPECT_FALSE(area().document()->isUndoAvailable());
            EXPECT_FALSE(window->GetAltered());
            EXPECT_EQ(dialogs().texts(),
                      QStringList{QStringLiteral("Nothing could be pasted.\n\nThe clipboard holds no text.")});
        }
    }
}
