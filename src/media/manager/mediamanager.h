#pragma once

#include "framework/core/problemreport.h"
#include "framework/files/folderitem.h"
#include "framework/windows/window.h"
#include "framework/windows/windowslot.h"
#include "media/manager/edgelocks.h"
#include "model/project/qvsound.h"
#include "model/project/qvsprite.h"

#include <QRect>
#include <QString>
#include <functional>

class BevelButton;
class iTunesListbox;
class Project;
class ProjectDocument;
class QFrame;
class QScrollBar;
class QStackedWidget;
class QTreeWidgetItem;
class SpriteAdder;
class SpriteBrowser;
struct EditorSettings;
class TabBar;
class Timer;

// The media palette: the document's sounds and sprites on two pages,
// switched by the tab bar across its top. Its owner keeps the one palette in
// a window slot. Files dropped on it go to the page that shows. Its changes
// are announced through the document; it follows the document's changes of
// the media and of the project.
class MediaManager : public Window {
    Q_OBJECT
public:
    // The most files one drop names: counted before any is looked at, past
    // it none is imported. Reading that many names and looking at each file
    // takes the drop about a tenth of a second here.
    static constexpr qsizetype MostDropped = 50'000;

    // The settings are the editor's: where the palette was and whether it is
    // open are kept there. inspectorFrame gives the properties inspector's
    // frame, empty while it is closed (or unset).
    MediaManager(ProjectDocument& document, EditorSettings& settings, std::function<QRect()> inspectorFrame = {});
    ~MediaManager() override;

    // The sound whose preview started last; kept after it ends.
    QVSoundPtr currentlyPlaying;

    // True when a project sprite has this name (letter case ignored).
    bool CheckForSpriteDupe(const QString& name);
    // To the default place: at the properties inspector's left (its open
    // frame, else its remembered place), 302 pixels below its top; 276 high on a screen over 624 pixels high, else 180.
    void DefaultPos();
    // SoundPlay is enabled while the preview plays or a row is selected.
    void UpdateSPEnabled();

    // Sounds page (mediamanagersounds.cpp).
    // Imports a sound file as the project's last sound; a null file asks for
    // one. What refused it is told.
    void ImportSound(const FolderItem& file);
    void AddSoundToList(const QVSoundPtr& sound);
    // Starts a preview of the selected sound; with toggle set while one
    // plays, stops it instead.
    void PlaySelectedSound(bool toggle);
public slots:
    // Ends the editor's sound preview, whichever window started it.
    void StopPlayingSound();

public:
    // Asks, then removes the selected sound from the project.
    void DeleteSelectedSound();
    // The rename and export buttons' actions.
    void BevelButton4_Action();
    void BevelButton5_Action();

    // Controls.
    QStackedWidget* TabPanel1 = nullptr; // the sounds and sprites pages
    TabBar* Canvas9 = nullptr; // the tab bar
    // Sounds page.
    iTunesListbox* ListBox1 = nullptr; // the sound list
    BevelButton* BevelButton1 = nullptr; // import a sound
    BevelButton* BevelButton2 = nullptr; // remove the selected sound
    BevelButton* SoundPlay = nullptr;
    BevelButton* BevelButton4 = nullptr; // Edit: rename the selected sound
    BevelButton* BevelButton5 = nullptr; // Export the selected sound
    Timer* StopPlayTimer = nullptr;
    // Sprites page: the grid's frame, its scroll bar and the buttons. The
    // EditSprite and ImportSprite buttons carry those object names.
    QFrame* Rectangle1 = nullptr; // frame of the sprite grid
    QScrollBar* ScrollBar1 = nullptr; // scrolls the sprite grid
    SpriteBrowser* Canvas1 = nullptr; // the sprite grid
    BevelButton* AddSprite = nullptr;
    BevelButton* RemoveSprite = nullptr;
    BevelButton* EditSpriteButton = nullptr;
    BevelButton* ExportSpriteBTN = nullptr;
    BevelButton* ImportSpriteButton = nullptr;

    // The page showing: 0 sounds, 1 sprites.
    int page() const;

    // The sound list's column widths for its width: Size keeps 63 pixels.
    static QString ColumnWidths(int listWidth);

    // Sprites page operations and grid handlers.
    void AddSprite_Action();
    void RemoveSprite_Action();
    void EditSprite_Action();
    void ExportSpriteBTN_Action();
    void ImportSprite_Action();
    // Imports a sprite file or a picture file as the project's last sprite;
    // a null or missing file is asked for.
    void ImportSprite(const FolderItem& file);
    // Imports a file at hand so; what refused it, for the caller to tell.
    ProblemReport importSprite(const FolderItem& file);
    // Edits the selected sprite in the sprite dialog.
    void EditSprite();
    // Writes the sprite as a PNG file that the author chooses.
    void ExportSprite(const QVSprite& sprite);
    void Canvas1_Open();
    void ScrollBar1_ValueChanged();
    void Canvas1_SelectionChanged();
    void Canvas1_DoubleClicked();
    // Binds the grid's and the sprite buttons' events to the handlers above.
    void connectSpriteControls();

protected:
    void Open() override;
    void Close() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Imports the dropped files in turn into the page given (0 sounds, 1
    // sprites), the event loop run between them; what refused them is told
    // once, at the end.
    void importDropped(const QStringList& paths, int target);
    // Announces a change of the sounds or sprites and marks the project
    // changed; the palette itself stays as it is.
    void announceMedia();
    // Refills both pages from the document.
    void refill();
    void _CreateControls0();
    void createSoundControls(QWidget* page);
    void createSpriteControls(QWidget* page);
    void Canvas9_Open();
    void Canvas9_Change();
    void Event_Resized();

    // Sounds page handlers (mediamanagersounds.cpp).
    void ListBox1_Open();
    void ListBox1_Change();
    void StopPlayTimer_Action();
    // The play button and its timer come to rest once the preview is stopped.
    void previewStopped();
    // The sound of the selected row, or nullptr.
    QVSoundPtr selectedSound() const;
    // The name of the selected row; empty when none.
    QString selectedName() const;
    // Asks for a name until it is free or the author cancels.
    bool askSoundName(const QString& message, const QString& defaultName, const QString& title, int maximumLength,
                      QString& name);
    // Imports the file as the project's last sound; what refused it, for
    // the caller to tell. A missing file is passed over.
    ProblemReport importSound(const FolderItem& file);
    // Reads the file into a new last sound of the project, asking for
    // another name while its name is taken; false when none was added. Why
    // the file could not be read goes to *refused.
    static bool addSound(Project& project, const FolderItem& file, ProblemReport* refused);

    ProjectDocument& document_;
    EditorSettings& settings_;
    std::function<QRect()> inspectorFrame_;
    // True while the palette announces its own change.
    bool announcing_ = false;
    EdgeLocks locks_;
    // The sprite dialog that adding and editing open.
    WindowSlot<SpriteAdder> spriteAdder_;
};
