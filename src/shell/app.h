#pragma once

#include "framework/core/application.h"
#include "framework/windows/windowslot.h"
#include "model/project/projectdocument.h"
#include "shell/editorpreferences.h"
#include "shell/run/gameplayer.h"
#include "shell/run/gamerun.h"
#include "shell/projectcommands.h"
#include "shell/scriptcompiler.h"
#include "shell/scripteditorerrorviews.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class CardDocument;
class EditorMenu;
class EditorWindows;
class FindReplace;
class FolderItem;
class Preferences;
class ProjectDocument;
class SplashTimer;
class SplashWindow;
class TheNewAboutWindow;

// The editor's application object: the one project document, the commands
// on it (open, save, import, run, compile), the application-wide events, the
// menu commands that belong to no window, and the editor preferences, whose
// parts it hands to the windows it makes.
class App : public Application {
    Q_OBJECT
public:
    App();
    ~App() override;

    // Keeps the editor's menu bar and makes it the application's; the
    // start-up gives it.
    void setMenuBar(std::unique_ptr<EditorMenu> bar);
    // The open project, made before any window and handed to those that show it.
    ProjectDocument& document() { return document_; }
    ProjectCommands& commands() { return commands_; }
    // The other subsystems' windows the shell opens; a stand-in (not owned)
    // replaces them until nullptr is given.
    EditorWindows& windows() const;
    // Installs the compile error views and the Find window's opener, which
    // the application object owns; the start-up calls it once.
    void bindScriptWindows();
    void setWindows(EditorWindows* windows);
    // The editor's whole-project compile, whose tables a run reads; a
    // stand-in (not owned) replaces it until nullptr is given.
    ScriptCompiler& compiler();
    void setCompiler(ScriptCompiler* compiler);
    // The game that runs inside the editor; a stand-in (not owned) replaces
    // it until nullptr is given.
    GamePlayer& player() const { return *player_; }
    void setPlayer(GamePlayer* player);
    // The run of the game inside the editor, and its game window.
    GameRun& run() { return run_; }

    // Preferences.
    EditorPreferences& preferences() { return preferences_; }
    qint32 DefaultCards() const;
    void setDefaultCards(qint32 cards);
    bool filterFull() const;
    void setFilterFull(bool on);
    // Scripting reference window: left, top, width, height.
    const std::array<qint32, 4>& HelpPos() const;
    void setHelpPos(const std::array<qint32, 4>& position);
    QString Scriptfont() const;
    void setScriptfont(const QString& font);
    qint32 Scriptsize() const;
    void setScriptsize(qint32 size);
    bool showvars() const;
    void setShowvars(bool on);
    bool MultipleErrors() const;
    void setMultipleErrors(bool on);
    bool autosaverun() const;
    void setAutosaverun(bool on);

    // Run-time state.
    bool GlobalScriptsOpen() const;
    void setGlobalScriptsOpen(bool open);
    bool GameSetupOpen() const;
    void setGameSetupOpen(bool open);
    // The start-up timer that shows the splash window; nullptr before
    // Event_Open and once it has fired or been stopped.
    SplashTimer* mySplashTimer() const { return mySplashTimer_; }

    // The application's short version string, e.g. "v0.1.0".
    static QString ShortVersion();

    // Documents named on the command line; delivered as opened documents
    // right after Event_Open.
    void setStartDocuments(const QStringList& paths) { startDocuments_ = paths; }
    // Documents handed over by a later launch: routed as those named on the
    // command line, after them when those have not been delivered yet. Those
    // that come while one is being opened wait for it; documents that do not
    // exist are reported together in one message.
    void openDocuments(const QStringList& paths);
    // Shows the splash window again when no window is left on screen (a
    // closed project, a failed open), unless the program is quitting or a
    // project is being opened.
    void showSplashWhenAlone();

    // Events.
    bool Event_UnhandledException(const std::exception& error) override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Deactivate() override;
    void Event_OpenDocument(const FolderItem& file) override;
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool Event_CancelClose() override;

    // Menu handlers; true when the command was handled.
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _aabout_Action(); // About Viririv…
    bool _FileQuit_Action();
    bool _HelpHelp_Action();
    bool _EditPreferences_Action();
    bool _HelpMessageBoards_Action();
    bool _HelpQVHomepage_Action(); // the home page link
    bool _SpecialRunThisCard_Action();
    bool _RunRun_Action(); // Run Game
    bool _SpecialRunCard_Action();
    bool _compile_Action(); // Compile…
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _EditGameSetup_Action();
    bool _SpecialResetWindowPositions_Action();
    bool _EditGameScripting_Action(); // Global Scripting
    bool _EditCardScripting_Action(); // Card Scripting
    bool _GoToCardItem_Action(); // Go To Card…

    // The open-project dialog and the reading of the chosen project.
    void HandleOpen();
    // Shows the splash window.
    void DoSplash();
    // Writes the preferences file from the current values.
    void SavePreferences();
    // True when an installed font has this name (letter case ignored).
    bool FontExists(const QString& name) const;
    void GoToCardPrompt();
    // Runs the game inside the editor from that card: saves first when asked
    // and the preference says so, refuses old sounds, compiles every script
    // with its line numbers, then starts the run.
    void RunGame(qint32 card, bool saveFirst);
    // True (after telling the author) when the open project holds an
    // old-style system sound.
    bool CheckForSys7Sounds();

private:
    friend class PreferencesFile;
    friend class SplashTimer;

    // The preference defaults; only the preferences reader calls it.
    void SetDefaults();

    // The save question of New, Open and an opened project document; true to
    // go on. With clearFlag the changed flag is cleared when going on.
    bool askToSaveChanges(bool clearFlag);
    // Runs a global script of the running game.
    void runGlobalScript(qint32 event, const QString& location);
    void runActivationScripts(qint32 event, const QString& eventName);
    // Stores the card text area into the card shown, without marking a change.
    static void storeCardText(CardDocument& editor);
    // The project of the open card editor window, or nullptr.
    ProjectPtr openProject() const;
    // True when the open project's game can start: its starting card is one
    // of its cards (after telling the author otherwise).
    bool startCardExists() const;
    std::optional<qint32> validCard(const QString& answer) const;
    void importMethod(const FolderItem& file);
    void importSprite(const FolderItem& file);
    void openProjectDocument(const FolderItem& file);
    void stopSplashTimer();
    void fillFontMenu();
    void drawTextColorIcons();
    void deliverStartDocuments();
    static void reportMissingDocuments(const QStringList& paths);

    std::unique_ptr<EditorMenu> menuBar_;
    EditorPreferences preferences_;
    ProjectDocument document_;
    ProjectCommands commands_{document_, preferences_.editor};
    std::unique_ptr<EditorWindows> ownWindows_;
    EditorWindows* windows_ = nullptr;
    ScriptCompiler ownCompiler_;
    ScriptCompiler* compiler_ = &ownCompiler_;
    GamePlayer ownPlayer_;
    GamePlayer* player_ = &ownPlayer_;
    GameRun run_;
    SplashTimer* mySplashTimer_ = nullptr;
    QStringList startDocuments_;
    bool startDocumentsDelivered_ = false;
    QStringList waitingDocuments_;
    bool openingDocuments_ = false;
    // While a project document is being opened: the dialogs its opening
    // shows leave no window on screen for a moment, which brings no splash.
    bool openingProject_ = false;
    // A quit before the preferences were read must not overwrite their file.
    bool preferencesRead_ = false;
    // Counts the runs started, so that Quit ends only the run it was chosen in.
    quint64 runsStarted_ = 0;
    ScriptEditorErrorViews errorViews_{*this};
    bool scriptWindowsBound_ = false;
    WindowSlot<FindReplace> findReplace_;
    WindowSlot<SplashWindow> splash_;
    WindowSlot<TheNewAboutWindow> about_;
    WindowSlot<Preferences> preferencesWindow_;
};
