#pragma once

#include "model/projectwindow.h"

#include <QColor>
#include <QString>

// The card editor window as the shell uses it: the model's ProjectWindow and
// what only the shell asks of the window. Not a seam: the shell sits above the
// editor and calls its window itself. Until the editor builds that window,
// this stand-in answers for it (no window open, no project, no game running)
// and tests install a fake. Installing a window here installs it for the
// model too, so the shell and the model always reach the same window.
class CardEditor : public ProjectWindow {
public:
    ~CardEditor() override;

    // True while the card editor window is open.
    virtual bool MainWinOpen() const { return false; }
    // True while a game runs inside the editor.
    virtual bool Running() const { return false; }
    // Asks the card editor window to close; it asks about unsaved changes
    // and stays open when the author cancels or the save fails.
    virtual void Close() {}
    virtual bool GetAltered() const { return false; }
    // The card shown, from 1.
    virtual qint32 card() const { return 1; }
    virtual void setDisregardAlterations(bool on) {}
    virtual void Show() {}
    virtual void EditGameSetup() {}
    virtual void DefaultPos() {}
    // Runs the game inside the editor from that card.
    virtual void RunGame(qint32 card, bool allowAutoSave) {}
    // Shows the script editor of that card of the open project.
    virtual void ScriptWindow(qint32 card) {}

    // What the model asks; with no window there is no project and nothing to do.
    ProjectPtr project() const override { return nullptr; }
    void CloseMeUp() override {}
    void openProject(ProjectPtr project) override {}
    void GoToCard(int card) override {}
    void showMediaLibrary() override {}
    bool GlobalScriptsOpen() const override { return false; }
    void refreshGlobalScripts() override {}
    void showWindow() override {}
    void SetAltered(bool changed) override {}
    void SaveTextData() override {}
    void SetMainWinTitle() override {}

    // The colour of a text colour number: 0 black to 8 white; above 8 the
    // colour picker, starting at the previous colour; below 0 a message and
    // the previous colour.
    virtual QColor getcolor(qint32 number, const QColor& previous);
    // Tells the author that the typed card is not in the project.
    virtual void InvalidCardError(const QString& typed);

    // The installed window, or the stand-in for none.
    static CardEditor& current();
    // Not owned; also the model's ProjectWindow from now on. nullptr restores
    // the stand-in and leaves the model without a window.
    static void install(CardEditor* editor);
};
