// The Graphics menu's direct effects, Import Picture and pictures dropped on
// the window, which go to the picture placement dialog.
#include "editor/card/mainwin.h"

#include "editor/effects/addgraphicopt.h"
#include "editor/effects/graphicsmethods.h"
#include "editor/paint/pictureimport.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/clipboard/pastedpicture.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "model/files/imagefile.h"
#include "model/project/gamemethods.h"
#include "model/project/qvcard.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {
// A drop or file that gave no picture: why it was refused, or that it was none.
void notAPicture(const ProblemReport& refusal)
{
    const ProblemReport& told = refusal.found() ? refusal : ImageFile::notAPicture();
    DialogTools::FatalVerbose(told.message, told.explanation);
}

// Takes the drags and drops that reach the window.
class PictureDrops : public QObject {
public:
    // Passing the window as the QObject parent ties the filter's life to it: the window deletes
    // the filter, so window_ needs no check for a dangling pointer.
    explicit PictureDrops(MainWin* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events of other objects are passed on untouched, should the filter ever be installed on
        // more than the window.
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent and QDragMoveEvent both derive from QDropEvent, so one cast serves
            // the two cases.
            auto* drag = static_cast<QDropEvent*>(event);
            const QMimeData* data = drag->mimeData();
            // Only the kinds of data on offer are asked for here; nothing is decoded while the
            // pointer moves. A dragged text file is therefore accepted at this stage, since it has
            // a URL, and is refused only when the drop tries to read it.
            if (data && (data->hasImage() || data->hasUrls()))
                drag->acceptProposedAction();
            // The event ends here even when it was not accepted, so the window's own drag handling
            // never sees it.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* data = drop->mimeData();
            if (!data)
                return true;
            // Three outcomes are told apart below: a picture, an empty pointer when the drop
            // brings nothing to place, and a problem. A dragged web link, for instance, can give
            // the empty pointer from DroppedPicture; it is ignored without a message.
            const Result<PicturePtr> picture = dropped(*data);
            // A drop that lands nothing is not accepted: the dragging program keeps what it has.
            if (picture && *picture)
                drop->acceptProposedAction();
            else
                drop->ignore();
            // Placed, or the refusal told, after the drop, so the dragging program is not kept waiting.
            QMetaObject::invokeMethod(
                window_,
                [window = window_, picture] {
                    // This runs from the event loop after the drop has returned. The result is
                    // captured by value because the mime data belongs to the drop event, and with
                    // window_ as the context object Qt discards the call if the window is
                    // destroyed first. An empty picture without a problem matches neither branch
                    // and stays silent.
                    Framework::guard([&] {
                        if (!picture)
                            notAPicture(picture.problem());
                        else if (*picture)
                            window->PlaceDropped(*picture);
                    });
                },
                Qt::QueuedConnection);
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The picture the drop brings, read during the drop so that its answer
    // tells whether it landed: another program's picture or file read
    // within a paste's bounds, this program's at hand.
    static Result<PicturePtr> dropped(const QMimeData& data)
    {
        // A drag that does not come from another program skips the bounds and is read by the same
        // function that serves Event_DropObject.
        if (!OtherProgramDrag::holds(data))
            return MainWin::DroppedPicture(data);
        const Result<PastedPicture::Dropped> brought = PastedPicture::dropped(data);
        if (!brought)
            return brought.problem();
        // Empty bytes mean that the drop brought a file instead of picture data, so the file goes
        // the way of Import Picture.
        if (brought->bytes.isEmpty())
            return PictureImport::open(FolderItem(brought->file));
        const Result<PicturePtr> read = PictureImport::fromData(brought->bytes);
        // A failure without a reason of its own is given the message for an unreadable drop; a
        // failure that carries a reason is returned as it is.
        if (!read && !read.problem().found())
            return PasteChoice::unreadablePicture(PasteChoice::Action::Drop);
        return read;
    }

    MainWin* window_;
};

// An effect's picture; its failure is shown and gives the picture back.
PicturePtr checked(const GraphicsMethods::Filtered& result, const PicturePtr& picture)
{
    // The message is shown here so that the effect handlers need no failure branch: valueOr hands
    // them either the new picture or the one they passed in, and they give it straight to
    // ReplaceCardPicture.
    if (!result)
        DialogTools::FatalVerbose(result.problem().message, result.problem().explanation);
    return result.valueOr(picture);
}
}

// To be called once per window, which AddMenuHandlers does as its last step. A second call would
// install a second drop filter.
void MainWin::SetUpPictureCommands()
{
    setAcceptDrops(true);
    installEventFilter(new PictureDrops(this));
    const std::pair<QLatin1String, bool (MainWin::*)()> handlers[] = {
        {MenuItemNames::GFXGreyscale, &MainWin::_GFXGreyscale_Action},
        {MenuItemNames::GFXInvert, &MainWin::_GFXInvert_Action},
        {MenuItemNames::GFXFlipHorz, &MainWin::_GFXFlipHorz_Action},
        {MenuItemNames::GFXFlipVert, &MainWin::_GFXFlipVert_Action},
        {MenuItemNames::GFXBlackWhite, &MainWin::_GFXBlackWhite_Action},
        {MenuItemNames::FileImportPicture, &MainWin::_FileImportPicture_Action},
    };
    // The init-capture "handler = handler" copies the member pointer into the lambda. It is needed
    // because a structured binding cannot be captured by its plain name before C++20, and the copy
    // must outlive this local table.
    for (const auto& [name, handler] : handlers)
        MenuHandlers::AddMenuHandler(this, QString(name),
                                     MenuHandlers::Handler([this, handler = handler] { return (this->*handler)(); }));
}

// Every effect makes a new picture of the card picture's own size; the former
// picture object becomes the undo picture untouched.
bool MainWin::_GFXGreyscale_Action()
{
    // A card without a picture leaves the command with nothing to do; it still reports itself as
    // handled. The same holds for the other effects.
    if (const PicturePtr picture = cardDocument_.CardPicture())
        cardDocument_.ReplaceCardPicture(checked(GraphicsMethods::wfxGrayscale(picture), picture));
    return true;
}

bool MainWin::_GFXInvert_Action()
{
    if (const PicturePtr picture = cardDocument_.CardPicture()) {
        // MyInvert changes the pixels it is given, so it must work on a copy. Inverting the card's
        // own picture would also change the object that is about to become the undo picture.
        const PicturePtr inverted =
            Picture::create(picture->Width(), picture->Height(), GraphicsMethods::MainScreenDepth);
        inverted->graphics().DrawPicture(*picture, 0, 0);
        GraphicsMethods::MyInvert(inverted, 0, 0, inverted->Width(), inverted->Height());
        cardDocument_.ReplaceCardPicture(inverted);
    }
    return true;
}

bool MainWin::_GFXFlipHorz_Action()
{
    if (const PicturePtr picture = cardDocument_.CardPicture())
        cardDocument_.ReplaceCardPicture(checked(GameMethods::wfxFlipHoriz(picture, GraphicsMethods::MainScreenDepth), picture));
    return true;
}

bool MainWin::_GFXFlipVert_Action()
{
    if (const PicturePtr picture = cardDocument_.CardPicture())
        cardDocument_.ReplaceCardPicture(checked(GameMethods::wfxFlipVert(picture, GraphicsMethods::MainScreenDepth), picture));
    return true;
}

bool MainWin::_GFXBlackWhite_Action()
{
    if (const PicturePtr picture = cardDocument_.CardPicture()) {
        // Drawn into a separate picture for the same reason as in the invert effect: the former
        // one must stay as it was for undo.
        const PicturePtr mono = Picture::create(picture->Width(), picture->Height(), 1);
        mono->graphics().DrawPicture(*picture, 0, 0);
        // ThresholdDither turns each pixel black or white by its brightness alone, without a dot
        // pattern to imitate greys. The second conversion returns to 32 bits, because a mono image
        // could not hold the colours that are painted on the card later.
        mono->image() = mono->image()
                            .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither)
                            .convertToFormat(QImage::Format_ARGB32);
        cardDocument_.ReplaceCardPicture(mono);
    }
    return true;
}

bool MainWin::_FileImportPicture_Action()
{
    // Lives until the function returns, so it spans the file dialog, the reading and a possible
    // refusal message.
    CursorServices::ModalScope noWaitCursor;
    // A null file means that none was chosen, which ends the command without a message.
    const FolderItem file = DialogTools::OpenFile(QString(), {});
    if (file.isNull())
        return true;
    const Result<PicturePtr> picture = PictureImport::open(file);
    if (!picture) {
        notAPicture(picture.problem());
        return true;
    }
    // Dereferenced only after the failure branch above has returned.
    AddGraphicOpt::Place(addGraphicOpt_, cardDocument_, Canvas1->size(), *picture, false);
    return true;
}

// Unlike PictureDrops, this reads and places the picture in one go, without queuing the placement
// behind the drop.
void MainWin::Event_DropObject(const QMimeData& item)
{
    const Result<PicturePtr> picture = DroppedPicture(item);
    if (!picture)
        notAPicture(picture.problem());
    else if (*picture)
        PlaceDropped(*picture);
}

Result<PicturePtr> MainWin::DroppedPicture(const QMimeData& item)
{
    // Picture data is preferred to a file. If the data claims an image but yields a null one, the
    // URLs still get their chance.
    if (item.hasImage()) {
        const QImage image = qvariant_cast<QImage>(item.imageData());
        if (!image.isNull())
            return Picture::fromImage(image);
    }
    if (!item.hasUrls())
        return PicturePtr();
    // Only the first of several dropped files counts. value(0) gives an empty QUrl for an empty
    // list, which is not a local file and so ends in the empty pointer below rather than in a bad
    // index.
    const QUrl first = item.urls().value(0);
    if (!first.isLocalFile())
        return PicturePtr();
    return PictureImport::open(FolderItem(first.toLocalFile()));
}

// The common end of both drop routes. The picture must not be null; both callers test that first.
void MainWin::PlaceDropped(const PicturePtr& picture)
{
    AddGraphicOpt::Place(addGraphicOpt_, cardDocument_, Canvas1->size(), picture, false);
}
