/*
 * Builds the application in a fixed order and returns it to the caller, who owns it. The services
 * and file types are set up first, as they need no App; the menu bar, script windows and menu
 * handlers follow once the object exists.
 */
#include "shell/startup.h"

#include "framework/files/filetypes.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "shell/compilestatusbox.h"
#include "gl/vxglpicture.h"
#include "media/sounds/qtsoundextract.h"
#include "script/text/scriptlibrary.h"
#include "shell/app.h"
#include "shell/editormenu.h"

std::unique_ptr<App> Startup::run()
{
    BindPlugins();
    InitFileTypes();
    std::unique_ptr<App> app = NewAppInstance();
    app->bindScriptWindows();
    ApplicationAddMenuHandlers(*app);
    return app;
}

void Startup::BindPlugins()
{
    QTSoundExtract::install();
    ScriptLibrary::registerWithModel();
    VXGLPicture::registerWithModel();
}

void Startup::InitFileTypes()
{
    FileTypes::_Initialize();
}

std::unique_ptr<App> Startup::NewAppInstance()
{
    auto app = std::make_unique<App>();
    // The menu bar is handed over to the application, which owns it from here on.
    app->setMenuBar(std::make_unique<EditorMenu>());
    return app;
}

void Startup::ApplicationAddMenuHandlers(App& app)
{
    namespace names = MenuItemNames;
    // Holds method pointers, not an App, so building it once is enough for whichever App is passed
    // in. A new command needs a row here.
    static const struct {
        QLatin1String name;
        bool (App::*handler)();
    } table[] = {
        {names::FileNew, &App::_FileNew_Action},
        {names::FileOpen, &App::_FileOpen_Action},
        {names::aabout, &App::_aabout_Action},
        {names::FileQuit, &App::_FileQuit_Action},
        {names::HelpHelp, &App::_HelpHelp_Action},
        {names::EditPreferences, &App::_EditPreferences_Action},
        {names::HelpMessageBoards, &App::_HelpMessageBoards_Action},
        {names::HelpQVHomepage, &App::_HelpQVHomepage_Action},
        {names::SpecialRunThisCard, &App::_SpecialRunThisCard_Action},
        {names::RunRun, &App::_RunRun_Action},
        {names::SpecialRunCard, &App::_SpecialRunCard_Action},
        {names::compile, &App::_compile_Action},
        {names::FileSave, &App::_FileSave_Action},
        {names::FileSaveAs, &App::_FileSaveAs_Action},
        {names::EditGameSetup, &App::_EditGameSetup_Action},
        {names::SpecialResetWindowPositions, &App::_SpecialResetWindowPositions_Action},
        {names::EditGameScripting, &App::_EditGameScripting_Action},
        {names::EditCardScripting, &App::_EditCardScripting_Action},
        {names::GoToCardItem, &App::_GoToCardItem_Action},
    };
    // Each handler keeps a reference to the App, which must therefore outlive its handlers.
    // Returning the unique_ptr from run moves the pointer but not the object, so the reference
    // stays good. The method pointer is copied into the handler, and its bool result goes back to
    // the menu code.
    for (const auto& row : table) {
        MenuHandlers::AddMenuHandler(&app, row.name,
                                     MenuHandlers::Handler([&app, handler = row.handler] { return (app.*handler)(); }));
    }
}
