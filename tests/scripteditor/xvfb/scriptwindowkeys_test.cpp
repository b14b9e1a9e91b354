#include "model/project/projectdocument.h"
#include "scripteditor/cardscriptwindows.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "scripteditor/scripteditorsettings.h"
#include "support/eventually.h"
#include "support/oneanswerclipboard.h"
#include "support/xinput.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// A card script window of one card whose Open Card script is "BEEP", its
// script area holding the keyboard focus at the end of the text.
struct FocusedScriptWindow {
    FocusedScriptWindow()
    {
        auto project = std::make_shared<Project>();
        project->Cards.append(std::make_shared<QVCard>());
        project->Cards[1]->Scripts[0] = "BEEP";
        document.setProject(project);
        editor = ScriptEditor::ScriptWindow(windows, document, settings, 1, {});
        if (!editor)
            return;
        editor->setListIndex(editor->eventRow(0));
        focused = exposed(editor) && XInput::focus(QString::number(editor->winId()));
        editor->ScriptField->setFocus();
        editor->ScriptField->setSelection(4, 0);
        focused = focused && eventually([&] { return editor->ScriptField->hasFocus(); });
    }
    ~FocusedScriptWindow() { delete editor; }

    ProjectDocument document;
    ScriptEditorSettings settings;
    CardScriptWindows windows;
    ScriptEditor* editor = nullptr;
    bool focused = false;
};

bool keys(const QStringList& keys)
{
    return XInput::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
}

} // namespace

// Ctrl+Alt+. pressed on the X server in a card script window (the request
// that ends a running game) types nothing; the keys after it are typed.
TEST(ScriptWindowKeysOnX, TheCancelChordIsNeverTyped)
{
    FocusedScriptWindow window;
    ASSERT_TRUE(window.focused);
    ScriptEditor* editor = window.editor;

    ASSERT_TRUE(keys({QStringLiteral("ctrl+alt+period"), QStringLiteral("ctrl+alt+period"), QStringLiteral("space"),
                      QStringLiteral("x")}));
    ASSERT_TRUE(eventually([&] { return editor->ScriptField->Text().endsWith(QLatin1Char('x')); }));
    EXPECT_EQ(editor->ScriptField->Text(), QStringLiteral("BEEP x"));
    EXPECT_EQ(window.document.project()->Cards[1]->Scripts[0], "BEEP x");
}

// Ctrl+V twice while the program that copied answers once and quits: the
// first paste takes its text, the second finds no owner and pastes nothing,
// and the keys after it are typed.
TEST(ScriptWindowKeysOnX, APasteWhoseOwnerHasGonePastesNothing)
{
    FocusedScriptWindow window;
    ASSERT_TRUE(window.focused);
    ScriptEditor* editor = window.editor;
    OneAnswerClipboard clipboard("X\n");
    ASSERT_TRUE(clipboard.offered());

    ASSERT_TRUE(keys({QStringLiteral("ctrl+v"), QStringLiteral("ctrl+v"), QStringLiteral("space"), QStringLiteral("x")}));
    ASSERT_TRUE(eventually([&] { return editor->ScriptField->Text().endsWith(QLatin1Char('x')); }));
    EXPECT_EQ(editor->ScriptField->Text(), QStringLiteral("BEEPX\r x"));
}
