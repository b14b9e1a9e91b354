#pragma once

#include <QString>

// Names of the open project's sprites.
class SpriteNames {
public:
    // True when a sprite of the open project already bears the name, letter
    // case ignored, nothing trimmed. Yields after each sprite that differs.
    static bool CheckForSpriteDupe(const QString& name);
};
