#pragma once

#include "model/project/project.h"

#include <QByteArray>

// The places that name a project sprite: the name literals of the
// CREATESPRITE and RECREATESPRITE statements in every script of the project.
class SpriteReferences {
public:
    // Gives the literals that equal the old name (letter case ignored) the
    // new name; returns how many were changed. A new name holding a double
    // quote cannot stand in a literal and changes nothing.
    static int Rename(Project& project, const QByteArray& oldName, const QByteArray& newName);
};
