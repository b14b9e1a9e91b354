#include "countingcompiler.h"
#include "shellfixture.h"
#include "urlrecorder.h"

#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/windowregistry.h"
#include "model/rtf/rtfreader.h"

#include <QPointer>
#include <QTextEdit>

namespace {

// Every command of the application's menu handlers, chosen from its menu
// with the real windows of the editor over a three-card project, and what it
// reached. A window that is not built yet is still reached through its
// report.
class MenuCommandsTest : public ShellTest {
protected:
    MenuCommandsTest() { app->setWindows(nullptr); }

    // What the command showed or did, in a fixed order.
    QStringList reached(const QList<QPointer<Window>>& before, const ProjectPtr& project, UrlRecorder& urls,
                        const CountingCompiler& compiler)
    {
        QStringList seen;
        for (const ScriptedDialogs::Shown& shown : dialogs().shown()) {
            switch (shown.kind) {
            case ScriptedDialogs::Shown::Kind::Alert:
                seen << QStringLiteral("note ") + shown.text;
                break;
            case ScriptedDialogs::Shown::Kind::OpenFile:
                seen << QStringLiteral("open file");
                break;
            case ScriptedDialogs::Shown::Kind::SaveFile:
                seen << QStringLiteral("save file");
                break;
            case ScriptedDialogs::Shown::Kind::TextPrompt:
                seen << QStringLiteral("prompt ") + shown.textPrompt.title;
                break;
            default:
                seen << QStringLiteral("other dialog");
            }
        }
        if (RtfReader::read(project->Cards[1]->RTFText).plainText() == QLatin1String("typed"))
            seen << QStringLiteral("text stored");
        if (compiler.compiles)
            seen << (compiler.keptLineNumbers ? QStringLiteral("compile for a run") : QStringLiteral("compile"));
        MainWin* window = editor.window();
        if (window && window->project() != project) {
            seen << QStringLiteral("opened ") + window->project()->MyDocument.Name();
        } else if (window) {
            if (window->cardNumber() != 1)
                seen << QStringLiteral("card %1").arg(window->cardNumber());
            if (window->geometry().y() == 51)
                seen << QStringLiteral("card editor window placed");
        }
        for (const QString& url : urls.opened)
            seen << QStringLiteral("web ") + url;
        for (Window* open : WindowRegistry::windows()) {
            if (!before.contains(open) && open->isVisible() && open != window)
                seen << QString::fromLatin1(open->metaObject()->className());
        }
        if (app->quitting())
            seen << QStringLiteral("quit");
        return seen;
    }
};

TEST_F(MenuCommandsTest, EveryApplicationCommandReachesItsWindowOrAction)
{
    const struct {
        const char* item;
        QStringList reached;
    } cases[] = {
        {"FileNew", {QStringLiteral("NewGame")}},
        // The inspector closes with the project and opens again on the new one's first card; the
        // tool, picture information and media palettes come with the opened project.
        {"FileOpen",
         {QStringLiteral("open file"), QStringLiteral("opened other.qvproj"), QStringLiteral("MediaManager"),
          QStringLiteral("PropertiesEditor"), QStringLiteral("Information"), QStringLiteral("ToolbarWin")}},
        {"aabout", {QStringLiteral("TheNewAboutWindow")}},
        {"HelpHelp", {QStringLiteral("Reference")}},
        {"EditPreferences", {QStringLiteral("Preferences")}},
        {"HelpMessageBoards", {QStringLiteral("web https://viririv.example.org/forum/")}},
        {"HelpQVHomepage", {QStringLiteral("web https://viririv.example.org/")}},
        {"SpecialRunThisCard", {QStringLiteral("text stored"), QStringLiteral("compile for a run")}},
        {"RunRun", {QStringLiteral("text stored"), QStringLiteral("compile for a run")}},
        {"SpecialRunCard",
         {QStringLiteral("prompt Run Card"), QStringLiteral("text stored"), QStringLiteral("compile for a run")}},
        {"compile", {QStringLiteral("compile"), QStringLiteral("CompileSetup")}},
        {"FileSave", {QStringLiteral("save file")}},
        {"FileSaveAs", {QStringLiteral("save file")}},
        {"EditGameSetup", {QStringLiteral("GameSetupWindow")}},
        {"SpecialResetWindowPositions",
         {QStringLiteral("card editor window placed"), QStringLiteral("MediaManager"), QStringLiteral("Information"),
          QStringLiteral("ToolbarWin")}},
        {"EditGameScripting", {QStringLiteral("GlobalScriptEditor")}},
        {"EditCardScripting", {QStringLiteral("ScriptEditor")}},
        {"GoToCardItem", {QStringLiteral("prompt Go To Card"), QStringLiteral("text stored"), QStringLiteral("card 2")}},
        {"FileQuit", {QStringLiteral("quit")}},
    };
    const FolderItem other = projectFile(QStringLiteral("other.qvproj"), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        CountingCompiler compiler(*app);
        // A run would draw its card, which needs the X server: runs stop at their compile here.
        compiler.result = QLatin1String(c.item) == QLatin1String("compile");
        UrlRecorder urls;
        const ProjectPtr project = smallProject(3);
        MainWin* window = editor.openWith(project);
        window->move(0, 0);
        window->textArea()->setPlainText(QStringLiteral("typed"));
        window->SetAltered(false);
        dialogs().reset();
        if (QLatin1String(c.item) == QLatin1String("FileOpen"))
            dialogs().answerFile(other);
        dialogs().answerText(QStringLiteral("2"));
        // Held as pointers that a deletion clears: a window opened in the place of one the command
        // deleted may take its address.
        QList<QPointer<Window>> before;
        for (Window* open : WindowRegistry::windows())
            before << open;

        MenuItem* item = bar.find(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        MenuHandlers::EnableMenuItems();
        EXPECT_TRUE(item->Enabled());
        item->action()->trigger();
        EXPECT_EQ(reached(before, project, urls, compiler), c.reached);

        const QList<Window*> opened = WindowRegistry::windows();
        for (Window* open : opened) {
            if (!before.contains(open) && open != editor.window())
                delete open;
        }
    }
}

} // namespace
