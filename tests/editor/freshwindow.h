#pragma once

#include "editor/card/mainwin.h"
#include "editor/testeditorsettings.h"
#include "support/openwindow.h"

// Puts the project into a fresh card editor window laid out for it, as
// reading a file does: the open one is closed without asking. The window
// keeps its own document and is not shown.
inline MainWin* freshWindowWith(ProjectPtr project)
{
    if (MainWin* old = existingWindow<MainWin>()) {
        old->document().setChanged(false);
        old->close();
    }
    MainWin* window = openWindow<MainWin>(testEditorSettings());
    window->setProject(std::move(project));
    window->PrepSize();
    return window;
}
