#pragma once

#include "editor/effects/filterwin.h"
#include "editor/effects/tintopt.h"
#include "editorfixture.h"
#include "editor/testeditorsettings.h"
#include "support/openwindow.h"

#include <functional>

// The card editor window on a two-card project whose first card holds a
// picture painted by a function of x and y; the effect dialogs are closed
// and the preference for full-size filter windows restored afterwards.
class EffectsTest : public EditorTest {
protected:
    EffectsTest() : wasFull(testEditorSettings().filterFull)
    {
        testEditorSettings().filterFull = false;
    }
    ~EffectsTest() override
    {
        delete existingWindow<FilterWin>();
        delete existingWindow<TintOpt>();
        testEditorSettings().filterFull = wasFull;
    }

    MainWin* openWithPicture(int width, int height, const std::function<QRgb(int, int)>& colour)
    {
        auto project = cardProject(2);
        auto picture = Picture::create(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture->setPixel(x, y, colour(x, y));
        project->Cards[1]->Picture = picture;
        return open(project);
    }

    // Whether every pixel of the picture has the colour.
    static bool solid(const PicturePtr& picture, QColor colour)
    {
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                if ((picture->Pixel(x, y) & 0xFFFFFFu) != (colour.rgb() & 0xFFFFFFu))
                    return false;
        return true;
    }

    // The window's deferred deletion after a close has run.
    template <class T>
    static bool gone()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return existingWindow<T>() == nullptr;
    }

    static QRgb pattern(int x, int y) { return qRgb(x % 256, y % 256, (x + y) % 256); }

    bool wasFull;
};
