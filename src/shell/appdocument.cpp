#include "shell/app.h"

#include "editor/mainwin.h"
#include "model/projectdocument.h"

// The card editor window keeps the changed flag of the project itself: a
// change marked in the document marks the window, and the document's flag
// waits for the next change.
ProjectDocument& App::document()
{
    static ProjectDocument document;
    static const bool marksTheWindow = [] {
        QObject::connect(&document, &ProjectDocument::changedFlagChanged, &document, [](bool changed) {
            if (!changed)
                return;
            if (MainWin* window = MainWin::existing())
                window->SetAltered(true);
            document.setChanged(false);
        });
        return true;
    }();
    Q_UNUSED(marksTheWindow);
    return document;
}
