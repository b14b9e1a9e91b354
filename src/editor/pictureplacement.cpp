/*
 * Holds one global pointer to the placement dialog; a destroyed dialog clears it only while still
 * installed.
 */
#include "editor/pictureplacement.h"

namespace {
PicturePlacement* installed = nullptr;
}

PicturePlacement::~PicturePlacement()
{
    if (installed == this)
        installed = nullptr;
}

PicturePlacement* PicturePlacement::current()
{
    return installed;
}

void PicturePlacement::install(PicturePlacement* placement)
{
    installed = placement;
}
