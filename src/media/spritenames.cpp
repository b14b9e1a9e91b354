#include "media/spritenames.h"

#include "editor/mainwin.h"
#include "framework/cursorservices.h"
#include "framework/framework.h"

bool SpriteNames::CheckForSpriteDupe(const QString& name)
{
    CursorServices::ModalScope noWaitCursor;
    for (int i = 1;; ++i) {
        // The list is read afresh on each pass: the yield may change it.
        MainWin* window = MainWin::existing();
        if (!window || i > window->SpriteCount())
            return false;
        if (QString::fromUtf8(window->Sprites()[i]->Name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
        Framework::yield();
    }
}
