#include "shell/startup.h"

#include "framework/editormenu.h"
#include "framework/filetypes.h"
#include "framework/menuhandlers.h"
#include "framework/qtsoundplayer.h"
#include "framework/selectallarea.h"
#include "build/compilestatusbox.h"
#include "media/qtsoundextract.h"
#include "script/scriptlibrary.h"
#include "shell/app.h"
#include "shell/missingwindow.h"

std::unique_ptr<App> Startup::run()
{
    BindPlugins();
    InitFileTypes();
    std::unique_ptr<App> app = NewAppInstance();
    ApplicationAddMenuHandlers(*app);
    return app;
}

void Startup::BindPlugins()
{
    QtSoundPlayer::install();
    QTSoundExtract::install();
    ScriptLibrary::registerWithModel();
    CompileStatusBox::registerWithCompiler();
    SelectAllArea::setFindWindowOpener([] { MissingWindow::report(QStringLiteral("find and replace window")); });
}

void Startup::InitFileTypes()
{
    FileTypes::_Initialize();
}

std::unique_ptr<App> Startup::NewAppInstance()
{
    auto app = std::make_unique<App>();
    MenuBar::setApplication(EditorMenu::instance());
    return app;
}

void Startup::ApplicationAddMenuHandlers(App& app)
{
    static const struct {
        const char* name;
        bool (App::*handler)();
    } table[] = {
        {"FileNew", &App::_FileNew_Action},
        {"FileOpen", &App::_FileOpen_Action},
        {"aabout", &App::_aabout_Action},
        {"FileQuit", &App::_FileQuit_Action},
        {"HelpHelp", &App::_HelpHelp_Action},
        {"EditPreferences", &App::_EditPreferences_Action},
        {"HelpMessageBoards", &App::_HelpMessageBoards_Action},
        {"HelpQVHomepage", &App::_HelpQVHomepage_Action},
        {"SpecialRunThisCard", &App::_SpecialRunThisCard_Action},
        {"RunRun", &App::_RunRun_Action},
        {"SpecialRunCard", &App::_SpecialRunCard_Action},
        {"compile", &App::_compile_Action},
        {"FileSave", &App::_FileSave_Action},
        {"FileSaveAs", &App::_FileSaveAs_Action},
        {"EditGameSetup", &App::_EditGameSetup_Action},
        {"SpecialResetWindowPositions", &App::_SpecialResetWindowPositions_Action},
        {"EditGameScripting", &App::_EditGameScripting_Action},
        {"EditCardScripting", &App::_EditCardScripting_Action},
        {"GoToCardItem", &App::_GoToCardItem_Action},
    };
    for (const auto& row : table) {
        MenuHandlers::AddMenuHandler(&app, QString::fromLatin1(row.name),
                                     MenuHandlers::Handler([&app, handler = row.handler] { return (app.*handler)(); }));
    }
}
