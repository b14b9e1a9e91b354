#pragma once

#include "framework/graphics/picture.h"
#include "framework/windows/window.h"
#include "model/project/project.h"
#include "model/project/projectdocument.h"

#include <QObject>
#include <QPointer>
#include <QString>

class FolderItem;
struct EditorSettings;

// What the card editor works on: the project document, the card shown and
// its number, the changed marking (which a disregard scope suspends), the
// picture Undo puts back and the selected click area. The card window owns
// it and hands it to the palettes, dialogs and effects, which reach the card
// through it.
class CardDocument : public QObject {
    Q_OBJECT
public:
    // The shower is the window that shows the document (none in a test).
    explicit CardDocument(EditorSettings& settings, Window* shower = nullptr);

    // The window that shows the document: a step that yields holds it, so
    // that it and its document stay.
    Window* shower() const { return shower_; }

    // The editor's settings, which the document's windows read and record.
    EditorSettings& settings() const { return settings_; }

    // The project document; the document's own (with an empty project) until
    // it is handed another, and again once that one goes.
    ProjectDocument& projectDocument() const { return *projectDocument_; }
    void setProjectDocument(ProjectDocument& document);
    void useOwnProjectDocument() { projectDocument_ = ownDocument_; }
    bool ownsProjectDocument() const { return projectDocument_ == ownDocument_; }

    // The project; an empty one while the project document holds none.
    const ProjectPtr& project() const;
    // Puts a project into the project document (nullptr: none), forgetting
    // the undo picture and the selection.
    void setProject(ProjectPtr project);

    // The card shown, from 1; 0 while none is. Setting it shows nothing.
    int32_t cardNumber() const { return card_; }
    void setCardNumber(int32_t n) { card_ = n; }
    // The card numbered cardNumber(); none when the project has no such card.
    QVCardPtr CurrentCard() const;
    // The current card's picture; none without a card or a picture.
    PicturePtr CardPicture() const;

    // The project's changed flag; left alone while alterations are disregarded.
    void SetAltered(bool value);
    bool GetAltered() const;
    bool disregardsAlterations() const { return disregard_; }
    void setDisregardAlterations(bool disregard) { disregard_ = disregard; }
    // Disregards alterations while it lives and clears the flag when it goes,
    // also when a step throws.
    class DisregardScope {
    public:
        explicit DisregardScope(CardDocument& document) : document_(&document) { document.disregard_ = true; }
        ~DisregardScope()
        {
            if (document_)
                document_->disregard_ = false;
        }
        DisregardScope(const DisregardScope&) = delete;
        DisregardScope& operator=(const DisregardScope&) = delete;

    private:
        QPointer<CardDocument> document_;
    };

    // The card picture before the last change, which Undo puts back; none
    // when there is nothing to undo.
    const PicturePtr& undoPicture() const { return undoPicture_; }
    void setUndoPicture(PicturePtr picture) { undoPicture_ = std::move(picture); }
    // Stores an effect's result as the current card's picture, the former one
    // becoming the undo picture, redraws and marks the project changed. A
    // result that is the card's own picture (no change, or a failed effect)
    // leaves everything as it was.
    void ReplaceCardPicture(const PicturePtr& result);
    // Asks the card window to draw the current card's picture again.
    void redrawPicture() { emit pictureChanged(); }
    // Asks the card window to store the text being edited in its card, and
    // to show card n.
    void SaveTextData() { emit textSaveWanted(); }
    void GoToCard(int32_t n) { emit cardWanted(n); }

    // The selected click area; none while none is.
    const QVClickAreaPtr& selectedClickArea() const { return selectedClickArea_; }
    void setSelectedClickArea(QVClickAreaPtr area) { selectedClickArea_ = std::move(area); }

    bool CheckForDupeSound(const QString& name) const;
    // What AddSound did: added the sound; nothing, the project being full;
    // nothing, the file giving no sound or the author cancelling the renaming
    // of a sound whose name is taken.
    enum class SoundAdding { Added, TooManySounds, NoSound };
    // Imports a sound file as the project's last sound. Does not mark the
    // project changed.
    SoundAdding AddSound(const FolderItem& file);

signals:
    // The current card's picture is to be drawn again.
    void pictureChanged();
    void textSaveWanted();
    void cardWanted(int32_t n);

private:
    EditorSettings& settings_;
    QPointer<Window> shower_;
    ProjectDocument* ownDocument_ = nullptr;
    QPointer<ProjectDocument> projectDocument_;
    // What project() gives while the project document holds none.
    ProjectPtr emptyProject_;
    int32_t card_ = 0;
    bool disregard_ = false;
    PicturePtr undoPicture_;
    QVClickAreaPtr selectedClickArea_;
};
