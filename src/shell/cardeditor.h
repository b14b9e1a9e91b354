#pragma once

#include <QColor>
#include <QString>

// What the shell needs of the card editor window and the flags around it,
// beyond the model's ProjectWindow. The card editor installs its
// implementation at start-up; until then no project is open and no game runs.
class CardEditor {
public:
    virtual ~CardEditor();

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
    virtual void GoToCard(qint32 card) {}
    // Shows the script editor of that card of the open project.
    virtual void ScriptWindow(qint32 card) {}

    // The colour of a text colour number: 0 black to 8 white; above 8 the
    // colour picker, starting at the previous colour; below 0 a message and
    // the previous colour.
    virtual QColor getcolor(qint32 number, const QColor& previous);
    // Tells the author that the typed card is not in the project.
    virtual void InvalidCardError(const QString& typed);

    // The installed implementation, or one that stands for no window.
    static CardEditor& current();
    // Not owned; nullptr restores the stand-in.
    static void install(CardEditor* editor);
};
