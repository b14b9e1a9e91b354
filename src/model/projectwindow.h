#pragma once

#include "model/project.h"


// What opening and saving need of the window that holds the open project.
// A seam: the model sits below the editor, so it reaches the card editor
// window only through this interface, which the window fills at start-up.
// Layers above the model use the window itself.
class ProjectWindow
{
public:
    virtual ~ProjectWindow();

    // The open project; nullptr when none is open.
    virtual ProjectPtr project() const = 0;
    // Closes the open project without asking about saving: forgets the
    // changed flag, closes every other window (except the new-project and
    // about windows) and the project window.
    virtual void CloseMeUp() = 0;
    // Takes a project just read, in a hidden project window laid out for its
    // window size, and brings up the tool and picture information palettes.
    virtual void openProject(ProjectPtr project) = 0;
    virtual void GoToCard(int card) = 0;
    virtual void showMediaLibrary() = 0;
    // The preference that the global script editor is open, and refilling
    // that editor's list.
    virtual bool GlobalScriptsOpen() const = 0;
    virtual void refreshGlobalScripts() = 0;
    virtual void showWindow() = 0;
    virtual void SetAltered(bool changed) = 0;
    // Stores the text being edited into the current card.
    virtual void SaveTextData() = 0;
    virtual void SetMainWinTitle() = 0;

    // The installed window (not owned), or nullptr.
    static ProjectWindow* instance();
    static void install(ProjectWindow* window);
};
