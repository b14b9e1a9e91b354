#pragma once

#include "framework/folderitem.h"
#include "model/qvsprite.h"

class QWidget;
class SpriteBrowser;

// What the media palette's sprite buttons do to the open project's sprites:
// add and edit through the sprite dialog, remove after a question, import
// sprite and picture files, export PNG files. Every completed change marks
// the project changed and redraws the browser.
class SpriteActions {
public:
    static constexpr int MaximumSprites = 65535;

    static void AddSprite(SpriteBrowser& browser);
    static void RemoveSprite(SpriteBrowser& browser);
    static void EditSprite(SpriteBrowser& browser);
    // A missing or absent file is asked for. The owner is the parent of the
    // duplicate-name prompt.
    static void ImportSprite(SpriteBrowser& browser, const FolderItem& file, QWidget* owner);
    static void ExportSprite(const QVSprite& sprite);

private:
    // Tells the author when the project holds the most sprites it may.
    static bool full();
};
