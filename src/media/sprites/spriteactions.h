#pragma once

#include "framework/core/problemreport.h"
#include "framework/files/folderitem.h"
#include "framework/windows/windowslot.h"
#include "media/sprites/spriteadder.h"
#include "model/project/project.h"
#include "model/project/qvsprite.h"

class ProjectDocument;
class QString;
class QWidget;
class SpriteBrowser;

// What the media palette's sprite buttons do to the document's sprites: add
// and edit through the sprite dialog, remove after a question, import sprite
// and picture files, export PNG files. Every completed change is announced,
// marks the project changed and redraws the browser.
class SpriteActions {
public:
    static constexpr int MaximumSprites = 65535;

    // Adding and editing open the sprite dialog in the caller's slot.
    static void AddSprite(ProjectDocument& document, SpriteBrowser& browser, WindowSlot<SpriteAdder>& dialogSlot);
    static void RemoveSprite(ProjectDocument& document, SpriteBrowser& browser);
    static void EditSprite(ProjectDocument& document, SpriteBrowser& browser, WindowSlot<SpriteAdder>& dialogSlot);
    // A missing or absent file is asked for. The owner is the parent of the
    // duplicate-name prompt.
    static void ImportSprite(ProjectDocument& document, SpriteBrowser& browser, const FolderItem& file, QWidget* owner);
    // Imports a file at hand; what refused it, for the caller to tell.
    static ProblemReport importSprite(ProjectDocument& document, SpriteBrowser& browser, const FolderItem& file,
                                      QWidget* owner);
    static void ExportSprite(const QVSprite& sprite);

    // True when a sprite of the document's project has this name (letter case ignored).
    static bool NameTaken(const ProjectDocument& document, const QString& name);

private:
    // Tells the author when the project holds the most sprites it may.
    static bool full(const Project& project);
    // Why the project takes no more sprites; empty while it takes more.
    static ProblemReport fullness(const Project& project);
    static void changed(ProjectDocument& document, SpriteBrowser& browser);
};
