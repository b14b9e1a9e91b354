#pragma once

#include "framework/files/folderitem.h"
#include "framework/graphics/picture.h"
#include "framework/windows/window.h"

#include <QColor>
#include <QList>
#include <array>

class CenterCanvas;
class ColorWell;
class ProjectDocument;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class SelectAllField;

// The sprite dialog: a sprite's name, picture, optional mask and scramble
// flag on four pages (Info, Picture, Mask, Preview). It edits only its own
// controls; the caller fills them, runs it modally, reads them back and
// closes it. OK and Cancel only hide it.
class SpriteAdder : public Window {
    Q_OBJECT
public:
    SpriteAdder();

    // The document whose sprites' names OK refuses; not owned.
    void setDocument(const ProjectDocument& document) { document_ = &document; }

    // True after Cancel, false after OK.
    bool cancelled = false;
    // True once the window has opened; the name field then keeps the focus.
    bool active = false;
    // The name of the sprite being edited, which OK lets pass.
    QString OriginalName;

    QTabWidget* TabPanel1 = nullptr; // the Info, Picture, Mask and Preview pages
    std::array<QLabel*, 6> PlainText{};
    SelectAllField* Name = nullptr;
    QLabel* Size = nullptr;
    QLabel* thewidth = nullptr;
    QLabel* theheight = nullptr;
    QCheckBox* scramble = nullptr;
    QFrame* ImageWell1 = nullptr; // the sprite picture well
    CenterCanvas* TheSprite = nullptr;
    QPushButton* PushButton2 = nullptr; // Clear the sprite picture
    QPushButton* PushButton1 = nullptr; // Import… the sprite picture
    QFrame* ImageWell2 = nullptr; // the mask well
    CenterCanvas* TheMask = nullptr;
    QPushButton* PushButton4 = nullptr; // Clear the mask
    QPushButton* Generate = nullptr;
    QPushButton* PushButton3 = nullptr; // Import… the mask
    QFrame* Rectangle1 = nullptr; // frame of the preview
    CenterCanvas* Canvas2 = nullptr; // the masked preview
    QLabel* StaticText2 = nullptr; // "Preview unavailable"
    ColorWell* Canvas1 = nullptr; // the preview background colour
    QPushButton* PushButton6 = nullptr; // Cancel
    QPushButton* OK = nullptr;

    // Shows the dialog and returns once OK or Cancel has hidden it.
    void ShowModal();

    // Recounts the Info page's size, width and height from the wells.
    void ConfigSize();
    // A picture file as the sprite's picture; none asks for a file.
    void ImportSprite(const FolderItem& file = FolderItem());
    // A picture file as the sprite's mask; none asks for a file.
    void ImportMask(const FolderItem& file = FolderItem());
    // An imported or dropped file's picture as the sprite's picture, its
    // own mask as the mask when the author wants it; as the mask, when its
    // size fits the picture's or the author takes it all the same.
    void takePicture(const PicturePtr& picture);
    // A pasted or dropped picture as the sprite's picture, with the mask it
    // carries, unasked.
    void takeCarriedPicture(const PicturePtr& picture);
    void takeMask(const PicturePtr& mask);

    // Setting the picture and the mask, with the buttons that follow them.
    void setPicture(const PicturePtr& picture);
    void setMask(const PicturePtr& mask);
    // The preview's background colour.
    QColor previewBackground() const;

    void TabPanel1_Change();
    void PushButton2_Action();
    void PushButton4_Action();
    void Generate_Action();
    void Canvas1_changedColor(const QColor& colour);
    void Name_LostFocus();
    void OK_Action();
    void PushButton6_Action();
    // Edit > Paste: the clipboard's picture as picture or mask. It is offered
    // only where it can succeed: a picture on the clipboard, off the Info
    // page, and off the Picture page only while there is a picture.
    bool CanPaste() const;
    bool _EditPaste_Action();

protected:
    void Open() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void layoutControls();
    // Asks whether a mask of another size than the picture is wanted.
    bool maskSizeAccepted(const PicturePtr& mask);
    void buildPreview();
    void showPage();

    const ProjectDocument* document_ = nullptr;
    std::array<QList<QWidget*>, 4> pages_;
    QColor background_;
};
