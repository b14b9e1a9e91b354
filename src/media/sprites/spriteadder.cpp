/*
 * Runs the four-page dialog that gathers a sprite's name, picture, mask and scramble setting.
 * Pictures arrive by import, drop or paste, and each way ends in a picture or a problem to tell.
 * Accepted ones pass through takePicture(), takeCarriedPicture() or takeMask() to setPicture() and
 * setMask(), which fill the canvases and switch the buttons. The two canvases hold the working
 * state: the sizes, the generated mask and the preview are worked out from them. OK and Cancel
 * only hide the window, so whoever opened it can still read the fields before closing it.
 */
#include "media/sprites/spriteadder.h"

#include "framework/clipboard/otherprogramdrag.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/clipboard/pastedpicture.h"
#include "framework/controls/colorwell.h"
#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/files/filetypes.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/core/modalloop.h"
#include "framework/controls/selectallfield.h"
#include "framework/windows/windowmodule.h"
#include "media/sprites/centercanvas.h"
#include "media/sprites/spriteactions.h"
#include "model/files/imagefile.h"
#include "model/files/picturefile.h"
#include "model/project/conversionmethods.h"
#include "model/pict/picturebudget.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The window size for which the coordinates in layoutControls() are written; that method spreads
// any difference from it over the controls.
constexpr int DesignWidth = 360;
constexpr int DesignHeight = 356;

const QString MaskSizeQuestion = QStringLiteral(
    "The mask you are importing has a different width and/or height than the sprite picture. Do you want to continue?");

QLabel* label(const QString& text, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return made;
}

QFrame* well(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Without this Qt delivers no drag or drop events to the well, and eventFilter() would have
    // nothing to act on.
    frame->setAcceptDrops(true);
    return frame;
}

FolderItem firstFile(const QMimeData& data)
{
    // Only the first address counts: a web link followed by a local file gives a null item.
    if (!data.hasUrls() || data.urls().isEmpty() || !data.urls().first().isLocalFile())
        return {};
    return FolderItem(data.urls().first().toLocalFile());
}

// A picture that a project cannot keep is refused with the reason.
void refuse(const ProblemReport& problem)
{
    DialogTools::FatalVerbose(problem.message, problem.explanation);
}

// This program's own picture, pasted or dropped, as the sprite's; refused
// when a project cannot keep it.
Result<PicturePtr> pictureOf(const QImage& image)
{
    // The size is tested before the conversion, so an image over the limit is never turned into a
    // project picture.
    if (PictureBudget::isTooLarge(image.width(), image.height()))
        return ProblemReport{PictureBudget::tooLarge(image.width(), image.height()), PictureBudget::largestPicture()};
    return PictureFile::fromImage(image);
}

// Another program's picture, pasted or dropped, read as the file of its
// bytes is imported.
Result<PicturePtr> pictureOf(const QByteArray& bytes, PasteChoice::Action action)
{
    const Result<PicturePtr> read = PictureFile::fromData(bytes);
    // A failed read can come without a reason of its own; the caller then gets one worded for the
    // paste or the drop, so there is something to tell.
    if (!read && !read.problem().found())
        return PasteChoice::unreadablePicture(action);
    return read;
}

Result<PicturePtr> droppedFile(const FolderItem& file)
{
    if (file.isNull())
        return PasteChoice::noPicture(PasteChoice::Action::Drop);
    const Result<PicturePtr> opened = PictureFile::OpenAsPicture(file);
    // As with pasted bytes, a failure without a reason is given a general one here.
    if (!opened)
        return opened.problem().found() ? opened.problem() : ImageFile::notAPicture();
    return opened;
}

// What a drop brings: the picture it carries, or else its first file's.
struct Dropped {
    PicturePtr picture;
    bool fromFile = false;
};

// Passes a problem on unchanged; otherwise notes where the picture came from, which later decides
// whether the sprite well asks about an enclosed mask.
Result<Dropped> droppedOf(const Result<PicturePtr>& picture, bool fromFile)
{
    if (!picture)
        return picture.problem();
    return Dropped{*picture, fromFile};
}

// Read during the drop, so that its answer tells whether it landed: another
// program's picture or file within a paste's bounds, this program's at hand.
Result<Dropped> dropped(const QMimeData& data)
{
    // For a drag from this program the image comes first; when it is absent or null, the first
    // file is tried instead.
    if (!OtherProgramDrag::holds(data)) {
        const QImage image = data.hasImage() ? qvariant_cast<QImage>(data.imageData()) : QImage();
        return image.isNull() ? droppedOf(droppedFile(firstFile(data)), true) : droppedOf(pictureOf(image), false);
    }
    const Result<PastedPicture::Dropped> brought = PastedPicture::dropped(data);
    if (!brought)
        return brought.problem();
    // Bytes win over a file. With neither, a null item goes to droppedFile(), which answers that
    // there was no picture.
    if (!brought->bytes.isEmpty())
        return droppedOf(pictureOf(brought->bytes, PasteChoice::Action::Drop), false);
    return droppedOf(droppedFile(brought->file.isEmpty() ? FolderItem() : FolderItem(brought->file)), true);
}

// The clipboard's picture; the problem when there is none to take.
Result<PicturePtr> pasted()
{
    const Result<PastedPicture::Pasted> taken = PastedPicture::taken();
    if (!taken)
        return taken.problem();
    // This program's own image is preferred to bytes, and needs only the size check instead of
    // being decoded as a file.
    if (!taken->own.isNull())
        return pictureOf(taken->own);
    if (taken->bytes.isEmpty())
        return PasteChoice::noPicture();
    return pictureOf(taken->bytes, PasteChoice::Action::Paste);
}

// A file that gave no picture: a beep, or the reason it was refused.
void notAPicture(const ProblemReport& problem)
{
    if (problem.found())
        refuse(problem);
    else
        DialogTools::Beep();
}

} // namespace

SpriteAdder::SpriteAdder()
    : Window(FrameKind::MovableModal)
{
    // The title for adding; EditSprite() replaces it before the dialog is shown.
    setWindowTitle(QStringLiteral("Add Sprite"));
    // CustomizeWindowHint with nothing but the title hint leaves out the usual title bar buttons,
    // such as the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    resize(DesignWidth, DesignHeight);
    setMinimumSize(360, 300);

    TabPanel1 = new QTabWidget(this);
    // The order fixes the page numbers used throughout: 0 Info, 1 Picture, 2 Mask, 3 Preview.
    // Moving a tab means changing pages_ and each test of currentIndex() too.
    for (const char* caption : {"Info", "Picture", "Mask", "Preview"})
        TabPanel1->addTab(new QWidget(), QString::fromLatin1(caption));

    // The pages' controls stand on the window over the panel, shown with their page.
    PlainText[0] = label(QStringLiteral("Name:"), this);
    Name = new SelectAllField(this);
    Name->setMaxLength(63);
    PlainText[1] = label(QStringLiteral("Size:"), this);
    Size = new QLabel(QStringLiteral("0 B"), this);
    PlainText[2] = label(QStringLiteral("Width:"), this);
    thewidth = new QLabel(QStringLiteral("0 pixels"), this);
    PlainText[3] = label(QStringLiteral("Height:"), this);
    theheight = new QLabel(QStringLiteral("0 pixels"), this);
    PlainText[5] = label(QStringLiteral("Compiling:"), this);
    scramble = new QCheckBox(QStringLiteral("Scramble this sprite"), this);

    // A control missing from its page's list would stay visible on all the pages, as showPage()
    // only touches what is listed.
    pages_[0] = {PlainText[0], Name, PlainText[1], Size, PlainText[2], thewidth, PlainText[3], theheight,
                 PlainText[5], scramble};
    ImageWell1 = well(this);
    TheSprite = new CenterCanvas(ImageWell1);
    PushButton2 = new QPushButton(QStringLiteral("Clear"), this);
    PushButton2->setEnabled(false);
    PushButton1 = new QPushButton(QStringLiteral("Import…"), this);

    pages_[1] = {ImageWell1, PushButton2, PushButton1};
    ImageWell2 = well(this);
    TheMask = new CenterCanvas(ImageWell2);
    PushButton4 = new QPushButton(QStringLiteral("Clear"), this);
    PushButton4->setEnabled(false);
    Generate = new QPushButton(QStringLiteral("Generate…"), this);
    // setPicture() enables this once there is a picture and no mask.
    Generate->setEnabled(false);
    Generate->setToolTip(QStringLiteral("This allows stuff to occur"));
    PushButton3 = new QPushButton(QStringLiteral("Import…"), this);

    pages_[2] = {ImageWell2, PushButton4, Generate, PushButton3};
    Rectangle1 = new QFrame(this);
    // The style sheet set in Canvas1_changedColor() selects the frame by this name, which keeps
    // its background and border off the label inside.
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Canvas2 = new CenterCanvas(Rectangle1);
    // Created after Canvas2 in the same parent, so it is stacked above the canvas and stays
    // readable when shown.
    StaticText2 = new QLabel(QStringLiteral("Preview unavailable"), Rectangle1);
    StaticText2->setAlignment(Qt::AlignCenter);
    StaticText2->setEnabled(false);
    QFont small = StaticText2->font();
    // A 10 point font becomes 8.5 points.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    StaticText2->setFont(small);
    StaticText2->hide();
    PlainText[4] = label(QStringLiteral("Background color:"), this);
    Canvas1 = new ColorWell(this);
    // Sets the starting background by the same path as a later choice. Rectangle1 must exist by
    // now, since its style sheet is written there.
    Canvas1_changedColor(QColor(255, 255, 255));
    pages_[3] = {Rectangle1, PlainText[4], Canvas1};

    PushButton6 = new QPushButton(QStringLiteral("Cancel"), this);
    // Keeps Cancel from becoming the default button when it has the focus, so OK remains the
    // default.
    PushButton6->setAutoDefault(false);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setDefault(true);
    OK->setEnabled(false);

    ImageWell1->installEventFilter(this);
    ImageWell2->installEventFilter(this);
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this] { TabPanel1_Change(); });
    connect(PushButton1, &QPushButton::clicked, this, [this] { ImportSprite(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { ImportMask(); });
    connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(Generate, &QPushButton::clicked, this, [this] { Generate_Action(); });
    connect(Canvas1, &ColorWell::Opened, this, [this] { Canvas1->setColor(QColor(255, 255, 255)); });
    connect(Canvas1, &ColorWell::changedColor, this, [this](const QColor& colour) { Canvas1_changedColor(colour); });
    connect(Name, &SelectAllField::LostFocus, this, [this] { Name_LostFocus(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Action(); });
    connect(PushButton6, &QPushButton::clicked, this, [this] { PushButton6_Action(); });
    // The command keys act here too: Ctrl+V pastes the picture, as Edit > Paste does.
    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    AddMenuHandlers();
    layoutControls();
    // The controls are children of the window, not of the tab pages, so without this call those of
    // all four pages would show at once.
    showPage();
}

void SpriteAdder::Open()
{
    WindowModule::Center(this);
    // Name_LostFocus() does nothing unless this is set.
    active = true;
}

void SpriteAdder::ShowModal()
{
    ModalLoop::run(this);
}

void SpriteAdder::layoutControls()
{
    // At a width of 400, dw is 40: the name field grows from 198 to 238 and the import buttons
    // move from 235 to 275. At the minimum height of 300, dh is -56 and the wells shrink from 196
    // to 140.
    const int dw = width() - DesignWidth;
    const int dh = height() - DesignHeight;
    TabPanel1->setGeometry(20, 12, 320 + dw, 287 + dh);
    auto place = [](QWidget* control, int left, int top, int w, int h) { control->setGeometry(left, top, w, h); };
    place(PlainText[0], 40, 53, 70, 20);
    place(Name, 122, 53, 198 + dw, 22);
    place(PlainText[1], 40, 85, 70, 20);
    place(Size, 122, 85, 100, 20);
    place(PlainText[2], 40, 117, 70, 20);
    place(thewidth, 122, 117, 100, 20);
    place(PlainText[3], 40, 149, 70, 20);
    place(theheight, 122, 149, 100, 20);
    place(PlainText[5], 40, 181, 70, 20);
    place(scramble, 121, 182, 170, 20);
    place(ImageWell1, 40, 53, 280 + dw, 196 + dh);
    // Measured from the well's corner, not the window's: 10 pixels are left free on each side, as
    // 280 - 260 and 196 - 176 are both 20.
    TheSprite->setGeometry(10, 10, 260 + dw, 176 + dh);
    place(PushButton2, 40, 261 + dh, 62, 20);
    place(PushButton1, 235 + dw, 261 + dh, 85, 20);
    place(ImageWell2, 40, 53, 280 + dw, 196 + dh);
    TheMask->setGeometry(10, 10, 260 + dw, 176 + dh);
    place(PushButton4, 40, 261 + dh, 62, 20);
    place(Generate, 124 + dw, 261 + dh, 99, 20);
    place(PushButton3, 235 + dw, 261 + dh, 85, 20);
    place(Rectangle1, 40, 53, 280 + dw, 196 + dh);
    Canvas2->setGeometry(1, 1, 278 + dw, 194 + dh);
    // Half of the extra width keeps the label centred: (280 - 120) / 2 is 80 at the design size,
    // and 100 when dw is 40.
    StaticText2->setGeometry(80 + dw / 2, 2, 120, 193 + dh);
    place(PlainText[4], 40, 261 + dh, 115, 20);
    place(Canvas1, 167, 261 + dh, 75, 22);
    PushButton6->setGeometry(190 + dw, 316 + dh, 69, 20);
    OK->setGeometry(271 + dw, 316 + dh, 69, 20);
}

void SpriteAdder::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    layoutControls();
}

void SpriteAdder::keyPressEvent(QKeyEvent* event)
{
    if (!DialogKeys::press(event, OK, PushButton6))
        Window::keyPressEvent(event);
}

bool SpriteAdder::eventFilter(QObject* watched, QEvent* event)
{
    // 0 is the picture's well, 1 the mask's, and -1 any other object, whose events go on to the
    // base class.
    const int wellNumber = watched == ImageWell1 ? 0 : watched == ImageWell2 ? 1 : -1;
    if (wellNumber >= 0 && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // Qt derives its drag enter and drag move events from QDropEvent, so one cast fits both.
        auto* drag = static_cast<QDropEvent*>(event);
        const QMimeData* data = drag->mimeData();
        // Another program's list is not read before the drop.
        if (data->hasImage() || (OtherProgramDrag::holds(*data) ? data->hasUrls() : !firstFile(*data).isNull()))
            drag->acceptProposedAction();
        // The event ends here whether or not it was accepted, so an unsuitable drag is not offered
        // to the well itself.
        return true;
    }
    if (wellNumber >= 0 && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        // The drag's data may only be used while this event is handled, so the picture is read now
        // and the result is copied into the queued call below.
        const Result<Dropped> picture =
            drop->mimeData() ? dropped(*drop->mimeData()) : PasteChoice::noPicture(PasteChoice::Action::Drop);
        // A refused drop is not accepted, so the dragging program keeps what
        // it has, and leaves the dialog as it was.
        if (picture)
            drop->acceptProposedAction();
        else
            drop->ignore();
        // Taken, or the refusal told, after the drop, so that the dragging
        // program is not kept waiting; not by a dialog closed meanwhile.
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<SpriteAdder>(this), wellNumber, picture] {
                Framework::guard([&] {
                    if (!picture) {
                        refuse(picture.problem());
                        return;
                    }
                    if (!self || self->closed())
                        return;
                    // A picture carried is taken as a pasted one, a file as imported.
                    if (wellNumber == 1)
                        self->takeMask(picture->picture);
                    else if (picture->fromFile)
                        self->takePicture(picture->picture);
                    else
                        self->takeCarriedPicture(picture->picture);
                });
            },
            Qt::QueuedConnection);
        return true;
    }
    return Window::eventFilter(watched, event);
}

void SpriteAdder::setPicture(const PicturePtr& picture)
{
    // Importing is off while a picture is present, but a drop or a paste may still replace it.
    // Generate comes on only without a mask, so that a mask already there is not overwritten by a
    // generated one.
    TheSprite->setimage(picture);
    PushButton1->setEnabled(false);
    OK->setEnabled(true);
    PushButton2->setEnabled(true);
    if (!TheMask->getimage())
        Generate->setEnabled(true);
    ConfigSize();
}

void SpriteAdder::setMask(const PicturePtr& mask)
{
    // The counterpart for the mask: it has to be cleared before another can be imported by button
    // or generated.
    TheMask->setimage(mask);
    PushButton3->setEnabled(false);
    PushButton4->setEnabled(true);
    Generate->setEnabled(false);
    ConfigSize();
}

void SpriteAdder::ConfigSize()
{
    const PicturePtr picture = TheSprite->getimage();
    // The size shown is that of picture and mask together in their encoded form, so each call
    // encodes both. Width and height are the picture's alone, and 0 without one.
    const qint64 bytes = ConversionMethods::PictureToString(picture).size()
        + ConversionMethods::PictureToString(TheMask->getimage()).size();
    Size->setText(ConversionMethods::NumberToPrettySize(bytes));
    thewidth->setText(QStringLiteral("%1 pixels").arg(picture ? picture->Width() : 0));
    theheight->setText(QStringLiteral("%1 pixels").arg(picture ? picture->Height() : 0));
}

void SpriteAdder::ImportSprite(const FolderItem& given)
{
    FolderItem file = given;
    if (file.isNull())
        file = DialogTools::OpenFile(QString(), {FileTypes::byName(QStringLiteral("special/any"))->nameFilter()});
    if (file.isNull()) {
        // Each way out without a picture leaves OK disabled; a successful import reaches
        // setPicture(), which enables it.
        OK->setEnabled(false);
        return;
    }
    const Result<PicturePtr> opened = PictureFile::OpenAsPicture(file);
    if (!opened) {
        notAPicture(opened.problem());
        OK->setEnabled(false);
        return;
    }
    takePicture(*opened);
}

void SpriteAdder::takePicture(const PicturePtr& picture)
{
    if (picture->hasMask()) {
        const QString answer = DialogTools::QuickMessageDialog(
            0, QStringLiteral("The picture file contains a mask. Do you want to import the mask?"),
            QStringLiteral("Any existing mask will be overwritten."), QStringLiteral("Yes"), QStringLiteral("No"),
            QString(), true);
        // The mask must be fetched before the next step takes it off the picture. Any answer but
        // Yes keeps the mask the dialog already has.
        if (answer == QLatin1String("Yes"))
            setMask(picture->mask());
        // Done whatever the answer, because a sprite keeps its mask apart from its picture.
        picture->setMask(nullptr);
    }
    setPicture(picture);
}

void SpriteAdder::takeCarriedPicture(const PicturePtr& picture)
{
    // Unlike takePicture(), this puts no question: a mask that comes with the picture replaces the
    // present one at once.
    if (picture->hasMask()) {
        setMask(picture->mask());
        picture->setMask(nullptr);
    }
    setPicture(picture);
}

void SpriteAdder::ImportMask(const FolderItem& given)
{
    FolderItem file = given;
    if (file.isNull())
        file = DialogTools::OpenFile(QString(), {FileTypes::byName(QStringLiteral("special/any"))->nameFilter()});
    // Cancelling changes nothing here; OK depends on the picture, not on the mask.
    if (file.isNull())
        return;
    const Result<PicturePtr> mask = PictureFile::OpenAsPicture(file);
    if (!mask) {
        notAPicture(mask.problem());
        return;
    }
    takeMask(*mask);
}

void SpriteAdder::takeMask(const PicturePtr& mask)
{
    if (maskSizeAccepted(mask))
        setMask(mask);
}

bool SpriteAdder::maskSizeAccepted(const PicturePtr& mask)
{
    const PicturePtr picture = TheSprite->getimage();
    // With no picture there is nothing to compare, so any size passes. A 32 by 16 mask for a 32 by
    // 32 picture brings up the question, and only OK accepts it.
    if (!picture || (picture->Width() == mask->Width() && picture->Height() == mask->Height()))
        return true;
    return DialogTools::CautionAsk(MaskSizeQuestion, QStringLiteral("This may cause the sprite to draw erratically."),
                                   QStringLiteral("Cancel"), QStringLiteral("OK"))
        == QLatin1String("OK");
}

void SpriteAdder::PushButton2_Action()
{
    // Only the picture goes; the mask stays. OK remains off until another picture is set.
    OK->setEnabled(false);
    PushButton2->setEnabled(false);
    PushButton1->setEnabled(true);
    TheSprite->setimage(nullptr);
    ConfigSize();
}

void SpriteAdder::PushButton4_Action()
{
    PushButton4->setEnabled(false);
    TheMask->setimage(nullptr);
    PushButton3->setEnabled(true);
    Generate->setEnabled(true);
    ConfigSize();
}

void SpriteAdder::Generate_Action()
{
    const PicturePtr picture = TheSprite->getimage();
    // Needed although the button starts disabled, as clearing a mask enables it even when there is
    // no picture.
    if (!picture) {
        DialogTools::Fatal(QStringLiteral("You must import a picture before you can generate a mask for it."));
        return;
    }
    const std::optional<QColor> chosen =
        DialogTools::PickColor(QStringLiteral("Select color to be transparent:"), QColor(255, 255, 255));
    if (!chosen)
        return;
    const int width = picture->Width();
    const int height = picture->Height();
    const PicturePtr mask = Picture::create(width, height, 1);
    // ARGB32 holds colours not multiplied by alpha, so partly transparent pixels compare by their
    // true colour. The image is fixed before the loop, so the yields cannot change what is being
    // read.
    const QImage copy = picture->image().convertToFormat(QImage::Format_ARGB32);
    // Alpha is masked out on both sides and the match is exact. With white chosen the key is
    // 0x00FFFFFF: pixel 0x80FFFFFF matches and is left as created, while 0xFFFEFEFE differs and
    // turns black in the mask.
    const QRgb key = chosen->rgb() & 0x00FFFFFFu;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if ((copy.pixel(x, y) & 0x00FFFFFFu) != key)
                mask->setPixel(x, y, qRgb(0, 0, 0));
        }
        // Once per column, so that a wide picture does not hold up the program until the whole
        // mask is done.
        Framework::yield();
    }
    // No size question is needed, as the mask was created with the picture's width and height.
    setMask(mask);
}

void SpriteAdder::Canvas1_changedColor(const QColor& colour)
{
    background_ = colour;
    // White, for example, is written into the rule as #ffffff.
    Rectangle1->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: %1; border: 1px solid rgb(170, 170, 170); }")
                                  .arg(colour.name()));
}

QColor SpriteAdder::previewBackground() const
{
    return background_;
}

void SpriteAdder::showPage()
{
    // The position in pages_ is compared with the tab's index, so both must keep the same order.
    for (int page = 0; page < int(pages_.size()); ++page) {
        for (QWidget* control : pages_[size_t(page)])
            control->setVisible(page == TabPanel1->currentIndex());
    }
}

void SpriteAdder::TabPanel1_Change()
{
    showPage();
    // Built anew on each visit, so the preview takes in what was changed on the other pages.
    if (TabPanel1->currentIndex() == 3)
        buildPreview();
}

void SpriteAdder::buildPreview()
{
    const PicturePtr picture = TheSprite->getimage();
    if (!picture) {
        Canvas2->setimage(nullptr);
        StaticText2->show();
        return;
    }
    StaticText2->hide();
    // Composed in a new picture, because the mask is attached to it; the sprite's own picture must
    // stay without one.
    const PicturePtr composed = Picture::create(picture->Width(), picture->Height());
    {
        // The block ends the painter before the picture is used further, as painting must be
        // finished by then.
        QPainter painter(&composed->image());
        painter.drawImage(0, 0, picture->image());
    }
    if (const PicturePtr mask = TheMask->getimage()) {
        QPainter painter(&composed->ensureMask()->image());
        // Drawn from the top left at its own size: a larger mask is cut off at the picture's
        // edges, a smaller one covers only part of it.
        painter.drawImage(0, 0, mask->image());
    }
    Canvas2->setimage(composed);
}

void SpriteAdder::Name_LostFocus()
{
    if (!active || TabPanel1->currentIndex() != 0)
        return;
    // Waits until the current focus change is over, then tests everything again, since by then the
    // dialog may be hidden or inactive or show another page. With Name as context, the call is
    // dropped if the field is destroyed first.
    QTimer::singleShot(0, Name, [this] {
        if (isVisible() && isActiveWindow() && TabPanel1->currentIndex() == 0)
            Name->setFocus();
    });
}

void SpriteAdder::OK_Action()
{
    const QString name = Name->text();
    if (name.isEmpty()) {
        DialogTools::Fatal(QStringLiteral("You must name your sprite before you can add it."));
        // The page must change first: the field is hidden on the other pages, and a hidden field
        // cannot take the focus.
        TabPanel1->setCurrentIndex(0);
        Name->setFocus();
        return;
    }
    // While editing "Ball", the name "BALL" passes although NameTaken() finds it, because it
    // differs from the original only in letter case. Without a document no duplicates are looked
    // for.
    if (document_ && SpriteActions::NameTaken(*document_, name) && name.compare(OriginalName, Qt::CaseInsensitive) != 0) {
        DialogTools::FatalVerbose(QStringLiteral("A sprite named \"%1\" already exists.").arg(name),
                                  QStringLiteral("Please enter a different name."));
        TabPanel1->setCurrentIndex(0);
        Name->setFocus();
        Name->SelectAllText();
        return;
    }
    hide();
}

void SpriteAdder::PushButton6_Action()
{
    // Set before hiding, so that the flag is in place when the caller goes on and decides whether
    // to read the fields.
    cancelled = true;
    hide();
}

void SpriteAdder::AddMenuHandlers()
{
    MenuHandlers::AddMenuHandler(this, MenuItemNames::EditPaste, [this] { return _EditPaste_Action(); });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

bool SpriteAdder::CanPaste() const
{
    // The picture page can always take a picture, the mask and preview pages only when there is
    // one already, and the Info page never.
    const int page = TabPanel1->currentIndex();
    // Off the picture page a paste becomes the mask, which needs a picture.
    const bool usable = page == 1 || (page >= 2 && TheSprite->getimage());
    return usable && PastedPicture::mayBeOffered();
}

void SpriteAdder::Event_EnableMenuItems()
{
    // This only ever enables: when nothing can be pasted, the items are left in the state they are
    // in.
    if (!CanPaste())
        return;
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(MenuItemNames::EditPaste))
            item->setEnabled(true);
    }
}

bool SpriteAdder::_EditPaste_Action()
{
    const int page = TabPanel1->currentIndex();
    // Off the picture page a paste becomes the mask, only of a picture.
    if (page == 0 || (page != 1 && !TheSprite->getimage()))
        return true;
    const Result<PicturePtr> picture = pasted();
    if (!picture) {
        refuse(picture.problem());
        return true;
    }
    // A pasted picture brings its mask along without a question, while a pasted mask still has to
    // pass the size check.
    if (page == 1)
        takeCarriedPicture(*picture);
    else
        takeMask(*picture);
    return true;
}
