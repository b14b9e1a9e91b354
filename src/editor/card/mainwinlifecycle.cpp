// The window as a window: closing with the save question, the palettes that
// follow it to the front and back, its menu items and their enabling.
#include "editor/card/mainwin.h"

#include "editor/projectdialogs/newgame.h"
#include "editor/card/palettes.h"
#include "framework/clipboard/pastedpicture.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/core/platform.h"
#include "framework/windows/windowregistry.h"
#include "model/project/projectdocument.h"

#include <QPointer>
#include <QTextEdit>

namespace {

// Enables only: with on false the item is left as it is, not disabled. Callers can thus pass a
// condition straight in. A missing menu bar or item is passed over, and index -1 stands for an
// item that is not one of an indexed group.
void enable(const QString& name, bool on, int index = -1)
{
    if (!on)
        return;
    if (MenuBar* bar = MenuBar::application()) {
        if (MenuItem* item = bar->find(name, index))
            item->setEnabled(true);
    }
}
}

// True keeps the window open, false lets it close. On each path that returns false, CloseMeUp has
// already run, so the project is gone by then.
bool MainWin::CancelClose()
{
    CursorServices::ModalScope noWaitCursor;
    if (!GetAltered()) {
        CloseMeUp();
        return false;
    }
    const QString name =
        project()->MyDocument.isNull() ? QStringLiteral("Untitled Project") : project()->MyDocument.Name();
    const QString answer = DialogTools::AskSaveChanges(name);
    if (answer.compare(QLatin1String("don't save"), Qt::CaseInsensitive) == 0) {
        CloseMeUp();
        return false;
    }
    // Any answer other than these two is taken as a wish to save.
    if (answer.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
        return true;
    // If no save command is set, or saving fails or is abandoned, the window stays open and the
    // unsaved work is kept.
    if (!saveCommand_ || !saveCommand_())
        return true;
    CloseMeUp();
    return false;
}

void MainWin::CloseMeUp()
{
    // Guarded: a yield may let a window's deferred deletion run.
    QList<QPointer<Window>> windows;
    // The list is copied first because closing a window can change the registry while the loop
    // runs.
    for (Window* window : WindowRegistry::windows())
        windows.append(window);
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        Window* window = windows[i];
        // Both tests are needed: the QPointer turns null once a window is deleted, while a window
        // that has left the registry may still be waiting for its deletion.
        if (window && WindowRegistry::windows().contains(window) && !outlivesProject(window))
            window->close();
        Framework::yield();
    }
    // The project is let go last, so that windows closing in the loop can still reach it.
    MainWinOpen = false;
    document().setProject(nullptr);
}

// CloseMeUp runs as part of this window's own closing, so the loop must not call close() on a
// MainWin again.
bool MainWin::outlivesProject(const Window* window) const
{
    // The new-project dialog replaces the project itself.
    return qobject_cast<const MainWin*>(window) || qobject_cast<const NewGame*>(window)
           || (alsoLeftOpen_ && alsoLeftOpen_(window));
}

// Until this is called, choosing to save in CancelClose keeps the window open, and no windows
// beyond the two kinds named in outlivesProject are spared. The save function must return true
// only when the project was really saved.
void MainWin::setCommands(std::function<bool()> save, std::function<bool(const Window*)> leftOpen)
{
    saveCommand_ = std::move(save);
    alsoLeftOpen_ = std::move(leftOpen);
}

bool MainWin::_FileClose_Action()
{
    close();
    return false;
}

// Goes by the open flags, not by what is visible, because palettes hidden by HideGoddamnPalettes
// still count as open. Existing palettes are brought back; none is created here. As they are
// raised one after another, the last in Order ends up in front.
void MainWin::ShowPalettes()
{
    for (Palettes::Kind kind : Palettes::Order) {
        if (!palettes_.openFlag(kind))
            continue;
        // Brought to the front without being hidden first: a window manager
        // that has not yet taken the showing of a palette (the end of a run
        // shows them just before the activation comes) may lose it when it
        // is hidden and shown again at once.
        if (Window* palette = palettes_.existing(kind)) {
            palette->show();
            palette->raise();
            WindowRegistry::bringToFront(palette);
        }
    }
}

// Does not clear the open flags itself: ShowPalettes uses them to find what to bring back.
void MainWin::HideGoddamnPalettes()
{
    for (Palettes::Kind kind : Palettes::Order) {
        if (!palettes_.openFlag(kind))
            continue;
        if (Window* palette = palettes_.existing(kind))
            palette->hide();
    }
}

void MainWin::Event_Activate()
{
    // Showing or hiding palettes can cause activation changes of its own. Either flag stops both
    // handlers, so the two cannot set each other off in a loop.
    if (deactivating || activating)
        return;
    activating = true;
    ShowPalettes();
    activating = false;
}

void MainWin::Event_Deactivate()
{
    if (deactivating || activating)
        return;
    deactivating = true;
    // A dialog in front (a filter, a prompt) belongs to this window: the
    // palettes stay; another document window in front hides them.
    const Window* front = DialogTools::GetFrontNonFloating();
    // Without any such front window this is false, and the palettes are hidden as they are for
    // another document window.
    const bool dialog = front
        && (front->frameKind() == FrameKind::MovableModal || front->frameKind() == FrameKind::ModalBox
            || front->frameKind() == FrameKind::Sheet);
    // The front window can still be this one, since floating windows are not counted; a click on a
    // palette must not make the palettes vanish.
    if (front != this && !dialog)
        HideGoddamnPalettes();
    deactivating = false;
}

bool MainWin::Event_MouseDown(int x, int y)
{
    // A press on the window itself drops the selection and puts the card back into the properties
    // inspector.
    CurrentCardSetup();
    return false;
}

// Builds two tables, for items without and with an index, and registers each entry with a lambda
// that calls the member function on this window. Since it ends in SetUpPictureCommands, it must
// run only once per window.
void MainWin::AddMenuHandlers()
{
    using Plain = bool (MainWin::*)();
    using Indexed = bool (MainWin::*)(int);
    const std::pair<QLatin1String, Plain> plain[] = {
        {MenuItemNames::pmm, &MainWin::_pmm_Action},
        {MenuItemNames::bmm, &MainWin::_bmm_Action},
        {MenuItemNames::imm, &MainWin::_imm_Action},
        {MenuItemNames::umm, &MainWin::_umm_Action},
        {MenuItemNames::cmm, &MainWin::_cmm_Action},
        {MenuItemNames::emm, &MainWin::_emm_Action},
        {MenuItemNames::FormatStyleOutline, &MainWin::_FormatStyleOutline_Action},
        {MenuItemNames::smm, &MainWin::_smm_Action},
        {MenuItemNames::EditPaste, &MainWin::_EditPaste_Action},
        {MenuItemNames::EditClear, &MainWin::_EditClear_Action},
        {MenuItemNames::EditCopy, &MainWin::_EditCopy_Action},
        {MenuItemNames::EditCut, &MainWin::_EditCut_Action},
        {MenuItemNames::EditCardSetup, &MainWin::_EditCardSetup_Action},
        {MenuItemNames::EditUndo, &MainWin::_EditUndo_Action},
        {MenuItemNames::OtherSize, &MainWin::_OtherSize_Action},
        {MenuItemNames::FileClose, &MainWin::_FileClose_Action},
        {MenuItemNames::tnt, &MainWin::_tnt_Action},
    };
    // These handlers serve groups of items and receive the index of the one chosen, so a single
    // function covers, for example, every text colour.
    const std::pair<QLatin1String, Indexed> indexed[] = {
        {MenuItemNames::fontfontname, &MainWin::_fontfontname_Action},
        {MenuItemNames::fontTextColor, &MainWin::_fontTextColor_Action},
        {MenuItemNames::TextSize, &MainWin::_TextSize_Action},
        {MenuItemNames::GFXFilter, &MainWin::_GFXFilter_Action},
    };
    for (const auto& [name, handler] : plain)
        MenuHandlers::AddMenuHandler(this, QString(name), MenuHandlers::Handler([this, handler = handler] {
                                         return (this->*handler)();
                                     }));
    for (const auto& [name, handler] : indexed)
        MenuHandlers::AddMenuHandler(this, QString(name), MenuHandlers::ArrayHandler([this, handler = handler](int i) {
                                         return (this->*handler)(i);
                                     }));
    SetUpPictureCommands();
}

// Works through enable, which cannot switch anything off. A command that is not available is just
// left alone here.
void MainWin::Event_EnableMenuItems()
{
    const bool picture = cardDocument_.CardPicture() != nullptr;
    // isHidden tells whether the field itself was hidden, as for a wide-picture card, and does not
    // depend on the window being on screen. So text is true for a card that has a text area.
    const bool text = !EditField1->isHidden();
    // The card text with the keyboard focus has the Edit commands to itself.
    const bool pictureEdits = !EditField1->hasFocus();
    enable(MenuItemNames::EditPaste, pictureEdits && PastedPicture::mayBeOffered());
    enable(MenuItemNames::EditClear, pictureEdits && picture);
    for (QLatin1String name : {MenuItemNames::GFXInvert, MenuItemNames::GFXGreyscale, MenuItemNames::GFXFlipHorz,
                               MenuItemNames::GFXFlipVert, MenuItemNames::tnt, MenuItemNames::GFXBlackWhite})
        enable(QString(name), picture);
    // The filter items are indexed 0 to 6 and all depend on the picture alone.
    for (int i = 0; i <= 6; ++i)
        enable(MenuItemNames::GFXFilter, picture, i);
    enable(MenuItemNames::EditCut, pictureEdits && (text || picture));
    enable(MenuItemNames::EditCopy, pictureEdits && (text || picture));
    if (text) {
        // The font menus are refreshed only when there is a text area whose style they can show.
        UpdateFontMenus();
        // The font items are numbered like the installed fonts, one item for each, so the last
        // index is one less than their count.
        const int fonts = int(Platform::installedFonts().size());
        for (int i = 0; i < fonts; ++i)
            enable(MenuItemNames::fontfontname, true, i);
        for (int i = 0; i <= 9; ++i)
            enable(MenuItemNames::fontTextColor, true, i);
        for (int i = 0; i <= 8; ++i)
            enable(MenuItemNames::TextSize, true, i);
        for (QLatin1String name : {MenuItemNames::FormatFont, MenuItemNames::sim, MenuItemNames::com,
                                   MenuItemNames::stm, MenuItemNames::pmm, MenuItemNames::bmm, MenuItemNames::imm,
                                   MenuItemNames::umm, MenuItemNames::cmm, MenuItemNames::emm,
                                   MenuItemNames::FormatStyleOutline, MenuItemNames::smm, MenuItemNames::OtherSize})
            enable(QString(name), true);
    }
    // GoToCard clears the undo picture, so Undo is not offered for a picture of the card just
    // left.
    enable(MenuItemNames::EditUndo, pictureEdits && cardDocument_.undoPicture() != nullptr);
    enable(MenuItemNames::FileQuit, true);
    enable(MenuItemNames::FileClose, true);
}
