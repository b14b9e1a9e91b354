#pragma once

#include "framework/graphics/picture.h"

#include <QSize>

class QWidget;

// Where the filter and tint windows open: centred on the main screen, at
// their usual size or, with the "full size" preference (full), large enough to
// show the whole card picture beside their controls (extra). Never larger than that.
class EffectWindowPlacement
{
public:
    static void place(QWidget& window, const PicturePtr& picture, QSize extra, QSize usual, bool full);
};
