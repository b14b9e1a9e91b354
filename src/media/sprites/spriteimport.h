#pragma once

#include "framework/files/folderitem.h"
#include "framework/core/result.h"
#include "model/project/qvsprite.h"

#include <QString>

// Sprites from files and sprites to PNG files, without asking or showing
// anything: the callers show the problems.
class SpriteImport {
public:
    // A sprite file by its Mac type and creator, or by its extension in any case.
    static bool IsSpriteFile(const FolderItem& file);
    // The sprite name a picture file gives: the file's name, cut before the
    // first point among its last five characters and trimmed.
    static QString NameFromFile(const FolderItem& file);
    // A new sprite from a sprite file or a picture file, or the refusal. A
    // picture's transparency becomes the sprite's mask; a picture without any
    // gives no mask.
    static Result<QVSpritePtr> Read(const FolderItem& file);
    // Writes the sprite's picture as PNG with its mask as alpha (255 minus
    // the mask's level); pixels the mask does not cover, and every pixel of
    // a sprite without a mask, are opaque. On failure the problem, with the
    // reason as its explanation.
    static Result<void> ExportPNG(const QVSprite& sprite, const FolderItem& file);
};
