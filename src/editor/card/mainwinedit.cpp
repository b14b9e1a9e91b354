// The Edit menu: card text and the card picture through the system
// clipboard (text as plain text with the card's styled form beside it,
// pictures as images), and the one-level picture undo.
#include "editor/card/mainwin.h"

#include "editor/effects/addgraphicopt.h"
#include "editor/paint/pictureimport.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/clipboard/pastedpicture.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/windows/menuhandlers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextEdit>

namespace {
// The selected card text, taken only from a text area that is shown: a
// hidden one may still hold another card's text.
bool hasTextSelection(const QTextEdit& area)
{
    return !area.isHidden() && area.textCursor().hasSelection();
}

// The clipboard's picture: this program's own as it is, another program's
// as the file of its bytes imports.
Result<PicturePtr> pastedPicture()
{
    const Result<PastedPicture::Pasted> taken = PastedPicture::taken();
    if (!taken)
        return taken.problem();
    if (!taken->own.isNull())
        return Picture::fromImage(taken->own);
    if (taken->bytes.isEmpty())
        return PasteChoice::noPicture();
    const Result<PicturePtr> read = PictureImport::fromData(taken->bytes);
    if (!read && !read.problem().found())
        return PasteChoice::unreadablePicture();
    return read;
}
}

bool MainWin::_EditUndo_Action()
{
    if (const QVCardPtr shown = CurrentCard(); shown && cardDocument_.undoPicture()) {
        shown->Picture = cardDocument_.undoPicture();
        cardDocument_.setUndoPicture(nullptr);
        SetAltered(true);
        DrawPicture();
    }
    MenuHandlers::EnableMenuItems();
    return true;
}

bool MainWin::_EditCut_Action()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasTextSelection(*EditField1)) {
        SetAltered(true);
        EditField1->cut();
    } else if (const QVCardPtr shown = CurrentCard(); shown && shown->Picture) {
        clipboard->setImage(shown->Picture->image());
        cardDocument_.setUndoPicture(shown->Picture);
        shown->Picture.reset();
        OldPicture.reset();
        SetAltered(true);
        DrawPicture();
    }
    MenuHandlers::EnableMenuItems();
    return true;
}

bool MainWin::_EditCopy_Action()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasTextSelection(*EditField1))
        EditField1->copy();
    else if (const PicturePtr picture = cardDocument_.CardPicture())
        clipboard->setImage(picture->image());
    MenuHandlers::EnableMenuItems();
    return true;
}

bool MainWin::_EditPaste_Action()
{
    const Result<PicturePtr> pasted = pastedPicture();
    if (pasted)
        AddGraphicOpt::Place(addGraphicOpt_, cardDocument_, Canvas1->size(), *pasted, true);
    else
        DialogTools::Show(pasted.problem());
    MenuHandlers::EnableMenuItems();
    return true;
}

bool MainWin::_EditClear_Action()
{
    const QVCardPtr shown = CurrentCard();
    if (!shown)
        return true;
    cardDocument_.setUndoPicture(shown->Picture);
    shown->Picture.reset();
    OldPicture.reset();
    SetAltered(true);
    DrawPicture();
    MenuHandlers::EnableMenuItems();
    return true;
}

bool MainWin::_EditCardSetup_Action()
{
    CurrentCardSetup();
    return true;
}
