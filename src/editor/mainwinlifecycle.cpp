// The window as a window: closing with the save question, the palettes that
// follow it to the front and back, its menu items and their enabling.
#include "editor/mainwin.h"

#include "editor/newgame.h"
#include "editor/palettes.h"
#include "framework/cursorservices.h"
#include "framework/dialogtools.h"
#include "framework/framework.h"
#include "framework/menubar.h"
#include "framework/menuhandlers.h"
#include "framework/menuitem.h"
#include "framework/platform.h"
#include "framework/windowregistry.h"
#include "model/projectdocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTextEdit>

namespace {

// Runs the editor window's closing, its palettes and its menus. CancelClose settles the save
// question and, when closing may go on, CloseMeUp shuts the project's other windows and then lets
// go of the project. Activation and deactivation show and hide the palettes marked open, under two
// flags that keep one from setting off the other. AddMenuHandlers ties menu names to methods, and
// Event_EnableMenuItems turns items on through this helper, which does nothing for false; items
// must therefore already be off when it starts.
void enable(const QString& name, bool on, int index = -1)
{
    if (!on)
        return;
    if (MenuBar* bar = MenuBar::application()) {
        if (MenuItem* item = bar->find(name, index))
            item->setEnabled(true);
    }
}

// The clipboard may give no data at all, which counts as no picture.
bool clipboardHoldsPicture()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}
}

// Returns true when the window must stay open. An unaltered project closes at once, and so does
// "don't save"; any answer other than that or "cancel" is taken as a wish to save.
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
    if (answer.compare(QLatin1String("cancel"), Qt::CaseInsensitive) == 0)
        return true;
    // A save that fails, or no save command set, keeps the window open, so unsaved work is not
    // dropped.
    if (!saveCommand_ || !saveCommand_())
        return true;
    CloseMeUp();
    return false;
}

void MainWin::CloseMeUp()
{
    // Guarded: a yield may let a window's deferred deletion run.
    QList<QPointer<Window>> windows;
    // Works from a copy of the list, because closing windows changes the registry while the loop
    // runs.
    for (Window* window : WindowRegistry::windows())
        windows.append(window);
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        Window* window = windows[i];
        // A window may have been deleted, which empties its pointer, or may have left the registry
        // without being deleted. Both are skipped.
        if (window && WindowRegistry::windows().contains(window) && !outlivesProject(window))
            window->close();
        Framework::yield();
    }
    MainWinOpen = false;
    // Done after the loop, so windows that close can still reach the project.
    if (document_)
        document_->setProject(nullptr);
}

bool MainWin::outlivesProject(const Window* window) const
{
    // The new-project dialog replaces the project itself.
    return qobject_cast<const MainWin*>(window) || qobject_cast<const NewGame*>(window)
           || (alsoLeftOpen_ && alsoLeftOpen_(window));
}

// Both functions may be empty: without the first, choosing to save leaves the window open; without
// the second, no further windows are spared.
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

void MainWin::ShowPalettes()
{
    for (Palettes::Kind kind : Palettes::Order) {
        if (!palettes_.openFlag(kind))
            continue;
        if (Window* palette = palettes_.existing(kind)) {
            // Hidden first because show does nothing to a widget that is already visible. Going
            // through Palettes::Order brings the palettes back in a fixed order.
            palette->hide();
            palette->show();
        }
    }
}

// Hides the palettes without writing their open flags here, since ShowPalettes relies on those
// flags to know which ones to bring back.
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
    // Showing or hiding palettes can itself cause activation events. Both handlers test both
    // flags, so such an event ends here instead of starting another round.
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
    const bool dialog = front
        && (front->frameKind() == FrameKind::MovableModal || front->frameKind() == FrameKind::ModalBox
            || front->frameKind() == FrameKind::Sheet);
    // With no ordinary window in front, front is null and the palettes are hidden too. They stay
    // for this window itself and for the three dialog kinds above.
    if (front != this && !dialog)
        HideGoddamnPalettes();
    deactivating = false;
}

bool MainWin::Event_MouseDown(int x, int y)
{
    CurrentCardSetup();
    return false;
}

void MainWin::AddMenuHandlers()
{
    using Plain = bool (MainWin::*)();
    using Indexed = bool (MainWin::*)(int);
    // To add a menu command, add its name and method here; commands of a menu array go in the
    // second table, whose handlers receive the item's index.
    const std::pair<const char*, Plain> plain[] = {
        {"pmm", &MainWin::_pmm_Action},
        {"bmm", &MainWin::_bmm_Action},
        {"imm", &MainWin::_imm_Action},
        {"umm", &MainWin::_umm_Action},
        {"cmm", &MainWin::_cmm_Action},
        {"emm", &MainWin::_emm_Action},
        {"FormatStyleOutline", &MainWin::_FormatStyleOutline_Action},
        {"smm", &MainWin::_smm_Action},
        {"EditPaste", &MainWin::_EditPaste_Action},
        {"EditClear", &MainWin::_EditClear_Action},
        {"EditCopy", &MainWin::_EditCopy_Action},
        {"EditCut", &MainWin::_EditCut_Action},
        {"EditCardSetup", &MainWin::_EditCardSetup_Action},
        {"EditUndo", &MainWin::_EditUndo_Action},
        {"OtherSize", &MainWin::_OtherSize_Action},
        {"FileClose", &MainWin::_FileClose_Action},
        {"tnt", &MainWin::_tnt_Action},
    };
    const std::pair<const char*, Indexed> indexed[] = {
        {"fontfontname", &MainWin::_fontfontname_Action},
        {"fontTextColor", &MainWin::_fontTextColor_Action},
        {"TextSize", &MainWin::_TextSize_Action},
        {"GFXFilter", &MainWin::_GFXFilter_Action},
    };
    // Each lambda copies the method pointer, because the tables are local and gone by the time a
    // menu item is chosen.
    for (const auto& [name, handler] : plain)
        MenuHandlers::AddMenuHandler(this, QString::fromLatin1(name), MenuHandlers::Handler([this, handler = handler] {
                                         return (this->*handler)();
                                     }));
    for (const auto& [name, handler] : indexed)
        MenuHandlers::AddMenuHandler(this, QString::fromLatin1(name), MenuHandlers::ArrayHandler([this, handler = handler](int i) {
                                         return (this->*handler)(i);
                                     }));
    SetUpPictureCommands();
}

void MainWin::Event_EnableMenuItems()
{
    const bool picture = CardPicture() != nullptr;
    // isHidden tells whether the field itself was hidden, so it does not depend on whether the
    // window is showing.
    const bool text = !EditField1->isHidden();
    // Paste depends on an image alone; text on the clipboard does not enable it here.
    enable(QStringLiteral("EditPaste"), clipboardHoldsPicture());
    enable(QStringLiteral("EditClear"), picture);
    for (const char* name : {"GFXInvert", "GFXGreyscale", "GFXFlipHorz", "GFXFlipVert", "tnt", "GFXBlackWhite"})
        enable(QString::fromLatin1(name), picture);
    for (int i = 0; i <= 6; ++i)
        enable(QStringLiteral("GFXFilter"), picture, i);
    // Either source is enough, so cut and copy stay available for a picture while the text field
    // is hidden.
    enable(QStringLiteral("EditCut"), text || picture);
    enable(QStringLiteral("EditCopy"), text || picture);
    if (text) {
        UpdateFontMenus();
        // One item for each installed font, with indexes from 0: 40 fonts enable items 0 to 39.
        const int fonts = int(Platform::installedFonts().size());
        for (int i = 0; i < fonts; ++i)
            enable(QStringLiteral("fontfontname"), true, i);
        for (int i = 0; i <= 9; ++i)
            enable(QStringLiteral("fontTextColor"), true, i);
        for (int i = 0; i <= 8; ++i)
            enable(QStringLiteral("TextSize"), true, i);
        for (const char* name : {"FormatFont", "sim", "com", "stm", "pmm", "bmm", "imm", "umm", "cmm", "emm",
                                 "FormatStyleOutline", "smm", "OtherSize"})
            enable(QString::fromLatin1(name), true);
    }
    enable(QStringLiteral("EditUndo"), UndoPic != nullptr);
    enable(QStringLiteral("FileQuit"), true);
    enable(QStringLiteral("FileClose"), true);
}
