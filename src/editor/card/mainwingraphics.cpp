// The Graphics menu's direct effects, Import Picture and pictures dropped on
// the window, which go to the picture placement dialog.
#include "editor/card/mainwin.h"

#include "editor/effects/addgraphicopt.h"
#include "editor/effects/graphicsmethods.h"
#include "editor/paint/pictureimport.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/clipboard/pastedpicture.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitemnames.h"
#include "model/project/gamemethods.h"
#include "model/project/qvcard.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {
// Takes the drags and drops that reach the window.
class PictureDrops : public QObject {
public:
    explicit PictureDrops(MainWin* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_)
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            const QMimeData* data = drag->mimeData();
            if (data && (data->hasImage() || data->hasUrls()))
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            drop->acceptProposedAction();
            if (const QMimeData* data = drop->mimeData()) {
                const Result<std::shared_ptr<QMimeData>> copy = copied(*data);
                // Handled after the drop, so the dragging application is not kept waiting.
                QMetaObject::invokeMethod(
                    window_,
                    [window = window_, copy] {
                        Framework::guard([&] {
                            if (copy)
                                window->Event_DropObject(**copy);
                            else
                                DialogTools::FatalVerbose(copy.problem().message, copy.problem().explanation);
                        });
                    },
                    Qt::QueuedConnection);
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    // The drop's data, kept for after the drop: another program's picture
    // or file read within a paste's bounds, this program's at hand.
    static Result<std::shared_ptr<QMimeData>> copied(const QMimeData& data)
    {
        auto copy = std::make_shared<QMimeData>();
        if (OtherProgramDrag::holds(data)) {
            const Result<PastedPicture::Dropped> dropped = PastedPicture::dropped(data);
            if (!dropped)
                return dropped.problem();
            if (!dropped->picture.isNull())
                copy->setImageData(dropped->picture);
            else
                copy->setUrls({QUrl::fromLocalFile(dropped->file)});
            return copy;
        }
        for (const QString& format : data.formats())
            copy->setData(format, data.data(format));
        if (data.hasImage())
            copy->setImageData(data.imageData());
        return copy;
    }

    MainWin* window_;
};

// A file that gave no picture: why it was refused, or that it was none.
void notAPicture(const ProblemReport& refusal)
{
    if (refusal.found()) {
        DialogTools::FatalVerbose(refusal.message, refusal.explanation);
        return;
    }
    DialogTools::FatalVerbose(
        QStringLiteral("Either that was not a picture, or there is not enough memory available."),
        QStringLiteral("Try upgrading to QuickTime 3.0 or better or allocating more memory to Viririv and try again."));
}

// An effect's picture; its failure is shown and gives the picture back.
PicturePtr checked(const GraphicsMethods::Filtered& result, const PicturePtr& picture)
{
    if (!result)
        DialogTools::FatalVerbose(result.problem().message, result.problem().explanation);
    return result.valueOr(picture);
}
}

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
    for (const auto& [name, handler] : handlers)
        MenuHandlers::AddMenuHandler(this, QString(name),
                                     MenuHandlers::Handler([this, handler = handler] { return (this->*handler)(); }));
}

// Every effect makes a new picture of the card picture's own size; the former
// picture object becomes the undo picture untouched.
bool MainWin::_GFXGreyscale_Action()
{
    if (const PicturePtr picture = cardDocument_.CardPicture())
        cardDocument_.ReplaceCardPicture(checked(GraphicsMethods::wfxGrayscale(picture), picture));
    return true;
}

bool MainWin::_GFXInvert_Action()
{
    if (const PicturePtr picture = cardDocument_.CardPicture()) {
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
        const PicturePtr mono = Picture::create(picture->Width(), picture->Height(), 1);
        mono->graphics().DrawPicture(*picture, 0, 0);
        mono->image() = mono->image()
                            .convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither)
                            .convertToFormat(QImage::Format_ARGB32);
        cardDocument_.ReplaceCardPicture(mono);
    }
    return true;
}

bool MainWin::_FileImportPicture_Action()
{
    CursorServices::ModalScope noWaitCursor;
    const FolderItem file = DialogTools::OpenFile(QString(), {});
    if (file.isNull())
        return true;
    const Result<PicturePtr> picture = PictureImport::open(file);
    if (!picture) {
        notAPicture(picture.problem());
        return true;
    }
    AddGraphicOpt::Place(addGraphicOpt_, cardDocument_, Canvas1->size(), *picture, false);
    return true;
}

void MainWin::Event_DropObject(const QMimeData& item)
{
    PicturePtr picture;
    if (item.hasImage()) {
        const QImage image = qvariant_cast<QImage>(item.imageData());
        if (!image.isNull())
            picture = Picture::fromImage(image);
    }
    if (!picture && item.hasUrls()) {
        const QUrl first = item.urls().value(0);
        if (!first.isLocalFile())
            return;
        const Result<PicturePtr> opened = PictureImport::open(FolderItem(first.toLocalFile()));
        if (!opened) {
            notAPicture(opened.problem());
            return;
        }
        picture = *opened;
    }
    if (picture)
        AddGraphicOpt::Place(addGraphicOpt_, cardDocument_, Canvas1->size(), picture, false);
}
