#include "framework/controls/pastedtext.h"
#include "framework/controls/selectallarea.h"
#include "framework/controls/styledtextarea.h"
#include "support/scripteddialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A text area holding "keep", all of it selected, so that a paste replaces it.
template <class Area>
void holdKeepSelected(Area& area)
{
    area.setPlainText(QStringLiteral("keep"));
    area.selectAll();
}

// What the area shows after pasting the clipboard's data.
template <class Area>
QString pastedInto(Area& area, QMimeData* data)
{
    holdKeepSelected(area);
    QGuiApplication::clipboard()->setMimeData(data);
    area.paste();
    return area.toPlainText();
}

} // namespace

// Data with nothing the area takes, as the clipboard offers once the program
// that filled it has quit, pastes nothing and leaves the selection as it was;
// so does a text larger than a paste takes, and the author is told.
TEST(PastedText, EachTextAreaPastesOnlyTheTextItTakes)
{
    const QString kept = QStringLiteral("keep");
    const QString tooLarge = QStringLiteral("Nothing could be pasted.\n\nThe program it was copied from offers it only "
                                            "in a form larger than a paste takes here (1 MB). Copy a smaller part.");
    const struct {
        const char* offered;
        std::function<void(QMimeData&)> fill;
        QString plain;  // a script area, and a styled area that takes no rich text
        QString styled; // a styled area that takes rich text
        QString told = {};
    } cases[] = {
        {"no format at all", [](QMimeData&) {}, kept, kept},
        {"a picture alone", [](QMimeData& d) { d.setData(QStringLiteral("image/png"), "\x89PNG"); }, kept, kept},
        {"markdown alone", [](QMimeData& d) { d.setData(QStringLiteral("text/markdown"), "**mark**"); }, kept, kept},
        {"an empty text", [](QMimeData& d) { d.setText(QString()); }, kept, kept},
        {"HTML alone", [](QMimeData& d) { d.setHtml(QStringLiteral("<b>bold</b>")); }, kept, QStringLiteral("bold")},
        {"text", [](QMimeData& d) { d.setText(QStringLiteral("X\nY")); }, QStringLiteral("X\nY"),
         QStringLiteral("X\nY")},
        {"a text larger than a paste takes",
         [](QMimeData& d) { d.setText(QString(PastedText::MaxBytes + 1, QLatin1Char('x'))); }, kept, kept, tooLarge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        const auto data = [&] {
            auto* made = new QMimeData;
            c.fill(*made);
            return made;
        };
        // Each area's paste, and what the author was told after it.
        const auto pasted = [&](auto& area, const QString& shown) {
            ScriptedDialogs::instance().reset();
            EXPECT_EQ(pastedInto(area, data()), shown);
            QCoreApplication::processEvents();
            EXPECT_EQ(ScriptedDialogs::instance().texts(), c.told.isEmpty() ? QStringList() : QStringList{c.told});
        };
        SelectAllArea script;
        pasted(script, c.plain);
        StyledTextArea plainStyled;
        plainStyled.setAcceptRichText(false);
        pasted(plainStyled, c.plain);
        StyledTextArea styled;
        pasted(styled, c.styled);
    }
    QGuiApplication::clipboard()->clear();
}
