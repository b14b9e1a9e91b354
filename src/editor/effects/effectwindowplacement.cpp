/*
 * Limits a window to its picture plus controls, then sizes and centres it on the main screen.
 */
#include "editor/effects/effectwindowplacement.h"

#include "framework/core/numbers.h"
#include "framework/core/platform.h"

#include <QWidget>
#include <algorithm>

void EffectWindowPlacement::place(QWidget& window, const PicturePtr& picture, QSize extra, QSize usual, bool full)
{
    // A picture 200 wide with 125 extra gives 325, which a minimum width of 333 raises to 333. No
    // picture counts as 0.
    const int largestWidth = std::max((picture ? picture->Width() : 0) + extra.width(), window.minimumWidth());
    const int largestHeight = std::max((picture ? picture->Height() : 0) + extra.height(), window.minimumHeight());
    // This must precede setGeometry, which holds the requested size to the maximum.
    window.setMaximumSize(largestWidth, largestHeight);
    const QSize screen = Platform::mainScreenSize();
    int width = usual.width();
    int height = usual.height();
    if (full) {
        width = largestWidth;
        height = largestHeight;
    }
    const int left = Numbers::toInt32(screen.width() / 2.0 - width / 2.0);
    // A window taller than the screen starts at its top edge instead of above it.
    const int top = std::max(0, Numbers::toInt32(screen.height() / 2.0 - height / 2.0));
    window.setGeometry(left, top, width, height);
}
