// The application object itself: its windows and player, the preferences it holds, opening, closing and the splash.
#include "shell/app.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/files/folderitem.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/windows/menuhandlers.h"
#include "framework/graphics/picture.h"
#include "framework/core/platform.h"
#include "framework/controls/selectallarea.h"
#include "framework/windows/window.h"
#include "framework/windows/windowregistry.h"
#include "editor/document/colorpalette.h"
#include "framework/windows/menuitem.h"
#include "player/game/faultyscript.h"
#include "player/game/runtimemenu.h"
#include "media/manager/mediamanager.h"
#include "scripteditor/findreplace.h"
#include "shell/dialogs/splashwindow.h"
#include "shell/editormenu.h"
#include "shell/editorwindows.h"
#include "shell/fontfontname.h"
#include "shell/preferencesfile.h"
#include "shell/splashtimer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>
#include <utility>

// Wires the application object together, then carries it through start-up, the opening of
// documents, closing and the return to the splash. Event_Open checks the screen and multimedia
// support, reads the preferences, fills the menus and starts the splash timer. Documents that
// arrive earlier are held back until a zero-length timer delivers them, and later ones pass
// through a queue that one loop empties. The preferences live in one struct that the accessors,
// the preferences file and the windows share. Windows and player are reached through pointers that
// fall back to objects owned here, so they can be replaced while the program runs.
void App::bindScriptWindows()
{
    CompileErrorViews::install(&errorViews_);
    SelectAllArea::setFindWindowOpener([this] { FindReplace::ShowFindReplace(findReplace_); });
    // Tells the destructor that there are global hooks to undo, since both of the above refer to
    // this object.
    scriptWindowsBound_ = true;
}

// The raw pointer is taken from the unique_ptr built just before it, so ownWindows_ must stay
// declared ahead of windows_ in the class.
App::App() : ownWindows_(std::make_unique<EditorWindows>()), windows_(ownWindows_.get())
{
    // Both functions ask windows() at the time of the call, so a replacement given to setWindows
    // later is used without wiring this again.
    commands_.setPaletteShowers([this] { windows().ShowCardPalettes(); }, [this] { windows().openMedia().show(); });
    ownWindows_->setNewGamePreparation([this](NewGame& dialog) { commands_.watch(dialog); });
    ownWindows_->attach(commands_, preferences_, [this] { SavePreferences(); });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
    // _FileQuit_Action compares this count before and after a script to tell whether the run is
    // still the same one.
    connect(&run_, &GameRun::started, this, [this] { ++runsStarted_; });
    // Restart Game compiles the project again and runs it, without saving
    // first, once the ended run has unwound.
    connect(&run_, &GameRun::restart, this, [this](int32_t startCard) {
        // RunGame can return without starting anything, for example on old sounds or a failed
        // compile; the restart order is forgotten afterwards in either case.
        RunGame(startCard, false);
        run_.forgetRestartOrder();
    });
    connect(&run_, &GameRun::debugScript, this, &FaultyScript::Show);
    // The cast gives null under a plain QCoreApplication, which has no windows and no
    // lastWindowClosed signal.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The check waits for the next turn of the event loop, so a window opened in the same step
        // as the last one closed still counts.
        connect(gui, &QGuiApplication::lastWindowClosed, this,
                [this] { QTimer::singleShot(0, this, [this] { Framework::guard([this] { showSplashWhenAlone(); }); }); });
    }
}

void App::setMenuBar(std::unique_ptr<EditorMenu> bar)
{
    menuBar_ = std::move(bar);
    // The menu bar class gets a bare pointer; menuBar_ keeps the ownership, so the bar must live
    // as long as it is installed.
    MenuBar::setApplication(menuBar_.get());
}

App::~App()
{
    if (!scriptWindowsBound_)
        return;
    // Views installed by someone else in the meantime are left in place; only this object's own
    // are taken out.
    if (CompileErrorViews::installed() == &errorViews_)
        CompileErrorViews::install(nullptr);
    // The opener captures this object and its findReplace_ slot, and must not outlive them.
    SelectAllArea::setFindWindowOpener(nullptr);
}

EditorWindows& App::windows() const
{
    return *windows_;
}

void App::setWindows(EditorWindows* windows)
{
    // Null brings back the owned set, so windows_ is never null and windows() can dereference it
    // unchecked.
    windows_ = windows ? windows : ownWindows_.get();
}

void App::setPlayer(GamePlayer* player)
{
    player_ = player ? player : &ownPlayer_;
}

// These accessors work straight on preferences_. A setter changes memory only and checks no range;
// the file is written by SavePreferences.
qint32 App::DefaultCards() const { return preferences_.editor.DefaultCards; }
void App::setDefaultCards(qint32 cards) { preferences_.editor.DefaultCards = cards; }
bool App::filterFull() const { return preferences_.editor.filterFull; }
void App::setFilterFull(bool on) { preferences_.editor.filterFull = on; }
const std::array<qint32, 4>& App::HelpPos() const { return preferences_.scriptEditor.HelpPos; }
void App::setHelpPos(const std::array<qint32, 4>& position) { preferences_.scriptEditor.HelpPos = position; }
QString App::Scriptfont() const { return preferences_.scriptEditor.Scriptfont; }
void App::setScriptfont(const QString& font) { preferences_.scriptEditor.Scriptfont = font; }
qint32 App::Scriptsize() const { return preferences_.scriptEditor.Scriptsize; }
void App::setScriptsize(qint32 size) { preferences_.scriptEditor.Scriptsize = size; }
bool App::showvars() const { return preferences_.editor.showvars; }
void App::setShowvars(bool on) { preferences_.editor.showvars = on; }
bool App::MultipleErrors() const { return preferences_.MultipleErrors; }
void App::setMultipleErrors(bool on) { preferences_.MultipleErrors = on; }
bool App::autosaverun() const { return preferences_.autosaverun; }
void App::setAutosaverun(bool on) { preferences_.autosaverun = on; }
bool App::GlobalScriptsOpen() const { return preferences_.scriptEditor.GlobalScriptsOpen; }
void App::setGlobalScriptsOpen(bool open) { preferences_.scriptEditor.GlobalScriptsOpen = open; }
bool App::GameSetupOpen() const { return preferences_.GameSetupOpen; }
void App::setGameSetupOpen(bool open) { preferences_.GameSetupOpen = open; }

QString App::ShortVersion()
{
    return QStringLiteral("v" VIRIRIV_VERSION);
}

bool App::Event_UnhandledException(const std::exception& error)
{
    DialogTools::NoteVerbose(QStringLiteral("An exception has occured."), QStringLiteral("Stability may decrease"));
    return true;
}

bool App::Event_CancelClose()
{
    // With no project window there is nothing to ask about, and the close goes ahead.
    if (!ProjectCommands::windowOpen() || !commands_.window())
        return false;
    commands_.closeWindow();
    // A window still open after closeWindow means that its closing was refused, so the result is
    // true and the program stays.
    return ProjectCommands::windowOpen();
}

void App::Event_Close()
{
    if (preferencesRead_)
        SavePreferences();
}

void App::Event_Open()
{
    CursorServices::ModalScope noWaitCursor;
    // The documents named on the command line follow, however this ends.
    struct DeliverAfterwards {
        App* app;
        // A destructor covers each way out of Event_Open, the early returns after Quit included.
        // The pointer is copied into the lambda because this small struct is gone when the timer
        // fires.
        ~DeliverAfterwards() { QTimer::singleShot(0, app, [a = app] { a->deliverStartDocuments(); }); }
    } deliverAfterwards{this};

    const QSize screen = Platform::mainScreenSize();
    // Either side being too small is enough: 1024x590 is refused, 800x600 passes.
    if (screen.width() < 800 || screen.height() < 600) {
        DialogTools::FatalVerbose(
            QStringLiteral("Viririv requires a display resolution of 800x600 or greater."),
            QStringLiteral("Please change your resolution in the Displays preference panel and try again."));
        Quit(0);
        return;
    }
    if (!Platform::multimediaAvailable()) {
        DialogTools::FatalVerbose(QStringLiteral("Viririv requires QuickTime."),
                                  QStringLiteral("Please install QuickTime and try again."));
        Quit(0);
        return;
    }
    PreferencesFile::read(*this);
    // Set only after the read has returned, so Event_Close writes nothing when start-up ended
    // earlier.
    preferencesRead_ = true;
    fillFontMenu();
    drawTextColorIcons();

    mySplashTimer_ = new SplashTimer(*this);
    mySplashTimer_->setPeriod(100);
    mySplashTimer_->setMode(Timer::Mode::Single);
}

void App::fillFontMenu()
{
    const QStringList fonts = Platform::installedFonts();
    if (fonts.isEmpty())
        return;
    // The menu already has item 0, which takes the first font; the loop makes an item for each
    // further one. Three fonts give two new items.
    EditorMenu::fontfontname(0)->setText(fonts[0]);
    for (qsizetype i = 1; i < fonts.size(); ++i) {
        auto* item = new fontfontname;
        item->setText(fonts[i]);
        Framework::yield();
    }
}

void App::drawTextColorIcons()
{
    for (qint32 i = 0; i <= 8; ++i) {
        Picture icon(16, 16, 32);
        Graphics& g = icon.graphics();
        g.DrawRect(0, 0, 16, 16);
        // The colour changes only after the outline is drawn. The 14x14 fill starts at 1,1 and
        // ends before column and row 15, which leaves a one-pixel frame around the swatch.
        g.ForeColor = ColorPalette::getcolor(i, Qt::black);
        g.FillRect(1, 1, 14, 14);
        EditorMenu::fontTextColor(i)->setIcon(icon.image());
        Framework::yield();
    }
}

void App::deliverStartDocuments()
{
    // Must come before the call below, or openDocuments would put the paths back into
    // startDocuments_.
    startDocumentsDelivered_ = true;
    openDocuments(std::exchange(startDocuments_, {}));
}

void App::openDocuments(const QStringList& paths)
{
    if (!startDocumentsDelivered_) {
        startDocuments_ += paths;
        return;
    }
    waitingDocuments_ += paths;
    // Opening a document can show dialogs, during which another launch may call in here. That
    // inner call only adds its paths; the loop of the outer call picks them up.
    if (openingDocuments_)
        return;
    openingDocuments_ = true;
    while (!waitingDocuments_.isEmpty() && !quitting()) {
        QStringList documents = std::exchange(waitingDocuments_, {});
        // Duplicates are dropped within one batch only: a, b, a opens a and b, but an a that
        // arrives during the opening is opened again.
        documents.removeDuplicates();
        QStringList missing;
        for (const QString& path : documents) {
            if (quitting())
                break;
            if (QFileInfo::exists(path))
                deliverOpenDocument(FolderItem(path));
            else
                missing.append(path);
        }
        // Reported after the whole batch, so the message comes once and does not interrupt the
        // documents that do exist.
        if (!missing.isEmpty() && !quitting())
            reportMissingDocuments(missing);
    }
    openingDocuments_ = false;
}

void App::Event_EnableMenuItems()
{
    EditorMenu::FileNew()->setEnabled(true);
    EditorMenu::FileOpen()->setEnabled(true);
    EditorMenu::aabout()->setEnabled(true);
    // During a run the editor's own commands are not enabled here; New, Open, About and Quit are,
    // above and below.
    if (!run_.running()) {
        EditorMenu::HelpHelp()->setEnabled(true);
        EditorMenu::aabout()->setText(QStringLiteral("About Viririv\u2026"));
        EditorMenu::EditPreferences()->setEnabled(true);
        EditorMenu::HelpQVHomepage()->setEnabled(true);
        EditorMenu::HelpMessageBoards()->setEnabled(true);
        if (ProjectCommands::windowOpen()) {
            for (MenuItem* item :
                 {EditorMenu::EditGameSetup(), EditorMenu::FileImportPicture(), EditorMenu::SpecialRunThisCard(),
                  EditorMenu::SpecialRunCard(), EditorMenu::FileSave(), EditorMenu::FileSaveAs(),
                  EditorMenu::compile(), EditorMenu::RunRun(), EditorMenu::EditGameScripting(),
                  EditorMenu::SpecialResetWindowPositions(), EditorMenu::EditCardSetup(),
                  EditorMenu::EditCardScripting(), EditorMenu::GoToCardItem()})
                item->setEnabled(true);
        }
    }
    EditorMenu::FileQuit()->setEnabled(true);
    if (run_.running()) {
        // The game's New, Open, Save and Quit on the run-time bar are served here.
        for (MenuItem* item : {RuntimeMenu::FileNew(), RuntimeMenu::FileOpen(), RuntimeMenu::FileSave()})
            item->setEnabled(item->Visible());
        RuntimeMenu::FileQuit()->setEnabled(true);
    }
}

void App::DoSplash()
{
    splash_.open(*this)->show();
}

void App::showSplashWhenAlone()
{
    // At start-up the splash timer shows it, unless a project comes first.
    if (quitting() || ProjectCommands::windowOpen() || !startDocumentsDelivered_ || openingProject_)
        return;
    // Hidden windows do not count, so one that is only kept in the registry does not hold back the
    // splash.
    for (Window* window : WindowRegistry::windows()) {
        if (window->isVisible())
            return;
    }
    DoSplash();
}

void App::SavePreferences()
{
    PreferencesFile::write(*this);
}

void App::SetDefaults()
{
    const QSize screen = Platform::mainScreenSize();
    preferences_.editor.DefaultCards = 100;
    preferences_.editor.showvars = true;
    preferences_.editor.filterFull = true;
    preferences_.scriptEditor.Scriptsize = 11;
    preferences_.scriptEditor.Scriptfont = QStringLiteral("Lucida Grande");
    // Centres a window of 460 by 380 by taking off half its size: a 1280x800 screen gives left 410
    // and top 210.
    preferences_.scriptEditor.HelpPos = {screen.width() / 2 - 230, screen.height() / 2 - 190, 460, 380};
    preferences_.MultipleErrors = false;
    preferences_.autosaverun = false;
}

bool App::FontExists(const QString& name) const
{
    for (const QString& font : Platform::installedFonts()) {
        if (font.compare(name, Qt::CaseInsensitive) == 0)
            return true;
        Framework::yield();
    }
    return false;
}

void App::stopSplashTimer()
{
    if (!mySplashTimer_)
        return;
    // Does nothing on a second call. The timer is switched off at once but deleted from the event
    // loop, so the call is possible from its own firing, and the pointer is cleared so nobody
    // reaches it meanwhile.
    mySplashTimer_->setMode(Timer::Mode::Off);
    mySplashTimer_->deleteLater();
    mySplashTimer_ = nullptr;
}
