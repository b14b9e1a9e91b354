// The media palette's sprites page: the browser, adding, editing, removing, importing and exporting sprites.
#include "media/manager/mediamanager.h"

#include "framework/core/cursorservices.h"
#include "framework/core/framework.h"
#include "media/manager/bevelbutton.h"
#include "media/sprites/spriteactions.h"
#include "media/sprites/spritebrowser.h"
#include "model/project/projectdocument.h"

#include <QScopedValueRollback>
#include <QScrollBar>

// Needs the widgets to exist, and has to run before the browser raises Open, or Canvas1 never gets
// its scroll bar here. Run it once only: a second call would connect the handlers again, so one
// click on AddSprite would run its action twice.
void MediaManager::connectSpriteControls()
{
    // Wraps a handler so that each signal runs it through Framework::guard. The handler is
    // captured by value, since the connection outlives this function.
    const auto guarded = [](auto handler) { return [handler] { Framework::guard(handler); }; };
    connect(Canvas1, &SpriteBrowser::Open, this, [this] { Canvas1_Open(); });
    connect(Canvas1, &SpriteBrowser::SelectionChanged, this, guarded([this] { Canvas1_SelectionChanged(); }));
    connect(Canvas1, &SpriteBrowser::DoubleClicked, this, guarded([this] { Canvas1_DoubleClicked(); }));
    connect(ScrollBar1, &QScrollBar::valueChanged, this, guarded([this] { ScrollBar1_ValueChanged(); }));
    connect(AddSprite, &QToolButton::clicked, this, guarded([this] { AddSprite_Action(); }));
    connect(RemoveSprite, &QToolButton::clicked, this, guarded([this] { RemoveSprite_Action(); }));
    connect(EditSpriteButton, &QToolButton::clicked, this, guarded([this] { EditSprite_Action(); }));
    connect(ExportSpriteBTN, &QToolButton::clicked, this, guarded([this] { ExportSpriteBTN_Action(); }));
    connect(ImportSpriteButton, &QToolButton::clicked, this, guarded([this] { ImportSprite_Action(); }));
}

void MediaManager::Canvas1_Open()
{
    Canvas1->myBar = ScrollBar1;
}

void MediaManager::ScrollBar1_ValueChanged()
{
    // The new top row has to be set before Draw, which otherwise would still see the old one.
    Canvas1->toprow = ScrollBar1->value();
    Canvas1->Draw();
}

void MediaManager::Canvas1_SelectionChanged()
{
    // Row 0 is a valid selection and a negative value means none, hence >= 0. The three buttons
    // that act on a sprite follow it.
    const bool selected = Canvas1->selected >= 0;
    RemoveSprite->setEnabled(selected);
    ExportSpriteBTN->setEnabled(selected);
    EditSpriteButton->setEnabled(selected);
}

void MediaManager::Canvas1_DoubleClicked()
{
    EditSprite();
}

// The sprite actions redraw the grid themselves: their announcements leave the palette as it is.
void MediaManager::AddSprite_Action()
{
    // The flag goes back to its former value on leaving the scope, by exception too, so a call
    // made while it is already true does not clear it early.
    const QScopedValueRollback<bool> ownChange(announcing_, true);
    SpriteActions::AddSprite(document_, *Canvas1, spriteAdder_);
}

void MediaManager::RemoveSprite_Action()
{
    const QScopedValueRollback<bool> ownChange(announcing_, true);
    SpriteActions::RemoveSprite(document_, *Canvas1);
}

void MediaManager::EditSprite_Action()
{
    EditSprite();
}

// Shared by the edit button and a double click, so both set announcing_ in the same way.
void MediaManager::EditSprite()
{
    const QScopedValueRollback<bool> ownChange(announcing_, true);
    SpriteActions::EditSprite(document_, *Canvas1, spriteAdder_);
}

void MediaManager::ExportSpriteBTN_Action()
{
    const ProjectPtr project = document_.project();
    // The selection counts from 0 but Sprites is read one higher: with three sprites, selection 2
    // passes the check and takes Sprites[3]. A missing project or a selection that is out of range
    // exports nothing.
    if (project && Canvas1->selected >= 0 && Canvas1->selected < project->Sprites.count())
        ExportSprite(*project->Sprites[Canvas1->selected + 1]);
}

void MediaManager::ImportSprite_Action()
{
    CursorServices::ModalScope noWaitCursor;
    // The button has no file to offer, so it passes an empty FolderItem down the same path as a
    // known file.
    ImportSprite(FolderItem());
}

void MediaManager::ImportSprite(const FolderItem& file)
{
    const QScopedValueRollback<bool> ownChange(announcing_, true);
    SpriteActions::ImportSprite(document_, *Canvas1, file, this);
}

// Differs from ImportSprite by more than its first letter: this one hands the ProblemReport back
// to the caller.
ProblemReport MediaManager::importSprite(const FolderItem& file)
{
    const QScopedValueRollback<bool> ownChange(announcing_, true);
    return SpriteActions::importSprite(document_, *Canvas1, file, this);
}

void MediaManager::ExportSprite(const QVSprite& sprite)
{
    SpriteActions::ExportSprite(sprite);
}
