#include "model/project/projectdocument.h"
#include "scripteditor/cardscriptwindows.h"
#include "scripteditor/scriptarea.h"
#include "scripteditor/scripteditor.h"
#include "scripteditor/scripteditorsettings.h"
#include "support/eventually.h"
#include "support/xinput.h"

#include <QListWidget>
#include <gtest/gtest.h>

// Ctrl+Alt+. pressed on the X server in a card script window (the request
// that ends a running game) types nothing; the keys after it are typed.
TEST(ScriptWindowKeysOnX, TheCancelChordIsNeverTyped)
{
    ProjectDocument document;
    auto project = std::make_shared<Project>();
    project->Cards.append(std::make_shared<QVCard>());
    project->Cards[1]->Scripts[0] = "BEEP";
    document.setProject(project);
    ScriptEditorSettings settings;
    CardScriptWindows windows;
    ScriptEditor* editor = ScriptEditor::ScriptWindow(windows, document, settings, 1, {});
    ASSERT_NE(editor, nullptr);
    editor->setListIndex(editor->eventRow(0));
    ASSERT_TRUE(exposed(editor));
    ASSERT_TRUE(XInput::focus(QString::number(editor->winId())));
    editor->ScriptField->setFocus();
    editor->ScriptField->setSelection(4, 0);
    ASSERT_TRUE(eventually([&] { return editor->ScriptField->hasFocus(); }));

    ASSERT_TRUE(XInput::xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                                 QStringLiteral("ctrl+alt+period"), QStringLiteral("ctrl+alt+period"),
                                 QStringLiteral("space"), QStringLiteral("x")}));
    ASSERT_TRUE(eventually([&] { return editor->ScriptField->Text().endsWith(QLatin1Char('x')); }));
    EXPECT_EQ(editor->ScriptField->Text(), QStringLiteral("BEEP x"));
    EXPECT_EQ(document.project()->Cards[1]->Scripts[0], "BEEP x");
    delete editor;
}
