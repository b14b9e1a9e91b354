#include "framework/controls/selectallarea.h"
#include "framework/controls/styledtextarea.h"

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
// that filled it has quit, pastes nothing and leaves the selection as it was.
TEST(PastedText, EachTextAreaPastesOnlyTheTextItTakes)
{
    const QString kept = QStringLiteral("keep");
    const struct {
        const char* offered;
        std::function<void(QMimeData&)> fill;
        QString plain;  // a script area, and a styled area that takes no rich text
        QString styled; // a styled area that takes rich text
    } cases[] = {
        {"no format at all", [](QMimeData&) {}, kept, kept},
        {"a picture alone", [](QMimeData& d) { d.setData(QStringLiteral("image/png"), "\x89PNG"); }, kept, kept},
        {"markdown alone", [](QMimeData& d) { d.setData(QStringLiteral("text/markdown"), "**mark**"); }, kept, kept},
        {"an empty text", [](QMimeData& d) { d.setText(QString()); }, kept, kept},
        {"HTML alone", [](QMimeData& d) { d.setHtml(QStringLiteral("<b>bold</b>")); }, kept, QStringLiteral("bold")},
        {"text", [](QMimeData& d) { d.setText(QStringLiteral("X\nY")); }, QStringLiteral("X\nY"),
         QStringLiteral("X\nY")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        const auto data = [&] {
            auto* made = new QMimeData;
            c.fill(*made);
            return made;
        };
        SelectAllArea script;
        EXPECT_EQ(pastedInto(script, data()), c.plain);
        StyledTextArea plainStyled;
        plainStyled.setAcceptRichText(false);
        EXPECT_EQ(pastedInto(plainStyled, data()), c.plain);
        StyledTextArea styled;
        EXPECT_EQ(pastedInto(styled, data()), c.styled);
    }
    QGuiApplication::clipboard()->clear();
}
