/*
 * Passes the model's requests on to the card editor window. Nearly every method asks
 * MainWin::existing() first and does nothing when no window is open, so the model may call them at
 * any time. openProject and showWindow need a window, so they ask for an instance instead and use
 * it without a null test. The script refresh bypasses MainWin and searches the window registry.
 */
#include "editor/mainwinprojectwindow.h"

#include "editor/mainwin.h"
#include "editor/palettes.h"
#include "framework/editorpreferences.h"
#include "framework/windowregistry.h"

#include <QMetaObject>
#include <cstring>

ProjectPtr MainWinProjectWindow::project() const
{
    const MainWin* window = MainWin::existing();
    return window ? window->project() : nullptr;
}

void MainWinProjectWindow::CloseMeUp()
{
    if (MainWin* window = MainWin::existing()) {
        // The project is being replaced: no save question.
        window->PrivateAltered = false;
        window->close();
    }
}

void MainWinProjectWindow::openProject(ProjectPtr project)
{
    // The project is handed over before PrepSize runs, so the sizing step finds the new project in
    // place.
    MainWin* window = Window::instance<MainWin>();
    window->setProject(std::move(project));
    window->PrepSize();
}

void MainWinProjectWindow::GoToCard(int card)
{
    if (MainWin* window = MainWin::existing())
        window->GoToCard(card);
}

void MainWinProjectWindow::showMediaLibrary()
{
    MainWin* window = MainWin::existing();
    // Shown only when the palette exists and its open flag is set; a missing window, palette or
    // flag leaves the screen as it is.
    Window* media = window ? window->palettes().existing(Palettes::Kind::Media) : nullptr;
    if (media && Palettes::openFlag(Palettes::Kind::Media))
        media->show();
}

bool MainWinProjectWindow::GlobalScriptsOpen() const
{
    return EditorPreferences::current().GlobalScriptsOpen;
}

// The global script editor belongs to a library beside this one: reached by its class name.
void MainWinProjectWindow::refreshGlobalScripts()
{
    for (Window* window : WindowRegistry::windows()) {
        // Class and method are matched as text at run time: SetupListbox must stay a slot or
        // invokable under this exact name, or the call fails without a compile error.
        if (std::strcmp(window->metaObject()->className(), "GlobalScriptEditor") == 0)
            QMetaObject::invokeMethod(window, "SetupListbox");
    }
}

void MainWinProjectWindow::showWindow()
{
    MainWin* window = MainWin::instance();
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWinProjectWindow::SetAltered(bool changed)
{
    if (MainWin* window = MainWin::existing())
        window->SetAltered(changed);
}

void MainWinProjectWindow::SaveTextData()
{
    if (MainWin* window = MainWin::existing())
        window->SaveTextData();
}

void MainWinProjectWindow::SetMainWinTitle()
{
    if (MainWin* window = MainWin::existing())
        window->SetMainWinTitle();
}
