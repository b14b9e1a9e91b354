// The media palette itself: its pages and controls, opening, closing, place and dropped files.
#include "media/manager/mediamanager.h"

#include "editor/document/editorsettings.h"
#include "framework/clipboard/otherprogramdrag.h"
#include "framework/clipboard/pastechoice.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/files/droppedfiles.h"
#include "framework/files/refusedfiles.h"
#include "framework/graphics/editorartwork.h"
#include "framework/core/framework.h"
#include "framework/controls/ituneslistbox.h"
#include "framework/windows/menubar.h"
#include "framework/core/platform.h"
#include "framework/core/timer.h"
#include "framework/windows/windowmodule.h"
#include "media/manager/bevelbutton.h"
#include "media/manager/smallsystemfont.h"
#include "media/sprites/spritebrowser.h"
#include "media/sprites/spriteactions.h"
#include "media/manager/tabbar.h"
#include "model/project/projectdocument.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStackedWidget>
#include <algorithm>

namespace {

// The places given to locks_ below are meant for a window of exactly this size; changing it shifts
// or stretches the controls.
constexpr QSize designSize(210, 276);

// A caption button in the small system font.
BevelButton* captionButton(QWidget* parent, const QString& caption)
{
    auto* button = new BevelButton(parent);
    button->setText(caption);
    button->setFont(SmallSystemFont());
    return button;
}

BevelButton* iconButton(QWidget* parent, const PicturePtr& icon)
{
    auto* button = new BevelButton(parent);
    button->setIcon(icon);
    return button;
}

// The picture's top left 32 by 32 pixels scaled to 16 by 16.
PicturePtr smallIcon(const PicturePtr& source)
{
    // The picture is made before the source is looked at, so a null source still yields a picture
    // and callers need no check.
    PicturePtr icon = Picture::create(16, 16);
    if (source) {
        QPainter painter(&icon->image());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, 16, 16), source->image(), QRect(0, 0, 32, 32));
    }
    return icon;
}

} // namespace

MediaManager::MediaManager(ProjectDocument& document, EditorSettings& settings, std::function<QRect()> inspectorFrame)
    : Window(FrameKind::FloatingPalette)
    , document_(document)
    , settings_(settings)
    , inspectorFrame_(std::move(inspectorFrame))
    , locks_(designSize)
{
    setWindowTitle(QStringLiteral("Media"));
    // No menu bar of its own: the menus' command keys work here too.
    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    setObjectName(QStringLiteral("MediaManager"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(designSize);
    setMinimumSize(210, 180);
    setMaximumSize(32000, 32000);
    _CreateControls0();
    // The palette's own changes are announced with announcing_ set and are passed over here;
    // changes from elsewhere rebuild the list and redraw the sprites.
    const auto follow = [this] {
        if (!announcing_)
            Framework::guard([this] { refill(); });
    };
    connect(&document_, &ProjectDocument::mediaChanged, this, follow);
    connect(&document_, &ProjectDocument::projectReplaced, this, follow);
    connect(&document_.soundPreview(), &SoundPreview::stopped, this, &MediaManager::previewStopped);
}

MediaManager::~MediaManager() = default;

void MediaManager::announceMedia()
{
    // Set before the announcement, because the signal comes back to this window's own handler. The
    // rollback restores the flag even when the call throws.
    const QScopedValueRollback<bool> ownChange(announcing_, true);
    document_.announceMedia();
    document_.setChanged(true);
}

void MediaManager::refill()
{
    const Hold busy(this);
    // The rows go first, and the selection with them. The same two handlers that Open() runs then
    // bring the list and its controls up to date.
    ListBox1->clear();
    ListBox1_Open();
    ListBox1_Change();
    Canvas1->Draw();
}

int MediaManager::page() const
{
    return TabPanel1->currentIndex();
}

QString MediaManager::ColumnWidths(int listWidth)
{
    // The second column has a fixed 63 pixels and the first takes the rest: a list 190 wide gives
    // "127,63". The window's minimum width of 210 keeps the list at 190 or more, so the first
    // number stays positive.
    return QString::number(listWidth - 63) + QStringLiteral(",63");
}

void MediaManager::_CreateControls0()
{
    TabPanel1 = new QStackedWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    // Locked to all four edges, the panel grows by the same amounts as the window. That is why the
    // controls inside its pages can share locks_, which knows only the window's size.
    locks_.add(TabPanel1, QRect(0, 4, 210, 272), EdgeLocks::All);
    auto* sounds = new QWidget(TabPanel1);
    auto* sprites = new QWidget(TabPanel1);
    // The order of these two calls fixes the page numbers: 0 for sounds, 1 for sprites.
    // Canvas9_Change() and importDropped() rely on them.
    TabPanel1->addWidget(sounds);
    TabPanel1->addWidget(sprites);
    createSpriteControls(sprites);
    createSoundControls(sounds);

    StopPlayTimer = new Timer(this);
    StopPlayTimer->setPeriod(250);
    // The timer is only prepared here; it stays off until its mode is changed.
    StopPlayTimer->setMode(Timer::Mode::Off);
    StopPlayTimer->setAction([this] { StopPlayTimer_Action(); });

    // Made after the panel, so the bar stacks above it where the two overlap.
    Canvas9 = new TabBar(this);
    Canvas9->setObjectName(QStringLiteral("Canvas9"));
    Canvas9->LeftText = QStringLiteral("Sounds");
    Canvas9->RightText = QStringLiteral("Sprites");
    // At 212 wide from -1, the bar reaches one pixel past each side of the 210 wide window, and
    // the lock to both sides keeps it so at other widths.
    locks_.add(Canvas9, QRect(-1, -1, 212, TabBar::BarHeight), EdgeLocks::Left | EdgeLocks::Right);
    connect(Canvas9, &TabBar::Open, this, [this] { Canvas9_Open(); });
    connect(Canvas9, &TabBar::Change, this, [this] { Framework::guard([this] { Canvas9_Change(); }); });
}

// Controls of a page stand at their window places less the panel's top.
void MediaManager::createSoundControls(QWidget* page)
{
    ListBox1 = new iTunesListbox(page);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setColumnCount(2);
    ListBox1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
    ListBox1->setFont(SmallSystemFont());
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows stay in the order in which they are added.
    ListBox1->setSortingEnabled(false);
    ListBox1->setDragEnabled(false);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->header()->setSectionsClickable(false);
    ListBox1->header()->setSectionsMovable(false);
    // Event_Resized() sets both column widths itself, so the header must not stretch the last one.
    ListBox1->header()->setStretchLastSection(false);
    ListBox1->installEventFilter(this);
    // The page lies 4 pixels down in the window, so a top of 27 here is 31 in the window.
    locks_.add(ListBox1, QRect(10, 27, 190, 204), EdgeLocks::All);

    BevelButton1 = iconButton(page, EditorArtwork::addiconsm());
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    // Locked to the bottom alone, the button keeps its distance from the left side and moves only
    // up and down.
    locks_.add(BevelButton1, QRect(10, 240, 22, 21), EdgeLocks::Bottom);
    BevelButton2 = iconButton(page, EditorArtwork::removeiconsm());
    BevelButton2->setObjectName(QStringLiteral("BevelButton2"));
    // Starts at 31 while its neighbour covers 10 to 31, so the two share one column of pixels and
    // no gap shows between them. Edit and play overlap in the same way at 177.
    locks_.add(BevelButton2, QRect(31, 240, 22, 21), EdgeLocks::Bottom);
    SoundPlay = iconButton(page, EditorArtwork::playicon());
    SoundPlay->setObjectName(QStringLiteral("SoundPlay"));
    locks_.add(SoundPlay, QRect(177, 240, 22, 21), EdgeLocks::Bottom | EdgeLocks::Right);
    BevelButton4 = captionButton(page, QStringLiteral("Edit"));
    BevelButton4->setObjectName(QStringLiteral("BevelButton4"));
    locks_.add(BevelButton4, QRect(146, 240, 32, 21), EdgeLocks::Bottom | EdgeLocks::Right);
    BevelButton5 = captionButton(page, QStringLiteral("Export"));
    BevelButton5->setObjectName(QStringLiteral("BevelButton5"));
    locks_.add(BevelButton5, QRect(62, 240, 47, 21), EdgeLocks::Bottom);

    // Wraps a handler so that it runs inside Framework::guard. The handler is copied into the
    // slot, so it outlives this method.
    const auto guarded = [](auto handler) { return [handler] { Framework::guard(handler); }; };
    connect(ListBox1, &QTreeWidget::itemSelectionChanged, this, guarded([this] { ListBox1_Change(); }));
    connect(ListBox1, &QTreeWidget::itemDoubleClicked, this, guarded([this] { PlaySelectedSound(false); }));
    connect(BevelButton1, &QToolButton::clicked, this, guarded([this] { ImportSound(FolderItem()); }));
    connect(BevelButton2, &QToolButton::clicked, this, guarded([this] { DeleteSelectedSound(); }));
    connect(SoundPlay, &QToolButton::clicked, this, guarded([this] { PlaySelectedSound(true); }));
    connect(BevelButton4, &QToolButton::clicked, this, guarded([this] { BevelButton4_Action(); }));
    connect(BevelButton5, &QToolButton::clicked, this, guarded([this] { BevelButton5_Action(); }));
}

void MediaManager::createSpriteControls(QWidget* page)
{
    Rectangle1 = new QFrame(page);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: white; border: 1px solid rgb(195, 195, 195); }"));
    // The frame is only a background: the scroll bar and the browser are its siblings, not its
    // children, and get locks of their own.
    locks_.add(Rectangle1, QRect(10, 27, 190, 204), EdgeLocks::All);

    ScrollBar1 = new QScrollBar(Qt::Vertical, page);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(0, 2);
    ScrollBar1->setValue(0);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setTracking(true);
    // Locked to the right but not to the left, the bar keeps its 16 pixels of width and moves with
    // the window's right side, while top and bottom stretch it.
    locks_.add(ScrollBar1, QRect(184, 28, 16, 202), EdgeLocks::Top | EdgeLocks::Right | EdgeLocks::Bottom);

    AddSprite = iconButton(page, EditorArtwork::addiconsm());
    AddSprite->setObjectName(QStringLiteral("AddSprite"));
    locks_.add(AddSprite, QRect(10, 240, 22, 21), EdgeLocks::Bottom);
    RemoveSprite = iconButton(page, EditorArtwork::removeiconsm());
    RemoveSprite->setObjectName(QStringLiteral("RemoveSprite"));
    // Starts disabled, like Edit and Export below, whereas Add and Import can be used from the
    // start.
    RemoveSprite->setEnabled(false);
    locks_.add(RemoveSprite, QRect(31, 240, 22, 21), EdgeLocks::Bottom);
    EditSpriteButton = captionButton(page, QStringLiteral("Edit"));
    EditSpriteButton->setObjectName(QStringLiteral("EditSprite"));
    EditSpriteButton->setEnabled(false);
    locks_.add(EditSpriteButton, QRect(167, 240, 32, 21), EdgeLocks::Bottom | EdgeLocks::Right);
    ExportSpriteBTN = captionButton(page, QStringLiteral("Export"));
    ExportSpriteBTN->setObjectName(QStringLiteral("ExportSpriteBTN"));
    ExportSpriteBTN->setEnabled(false);
    locks_.add(ExportSpriteBTN, QRect(62, 240, 47, 21), EdgeLocks::Bottom);
    ImportSpriteButton = captionButton(page, QStringLiteral("Import"));
    ImportSpriteButton->setObjectName(QStringLiteral("ImportSprite"));
    locks_.add(ImportSpriteButton, QRect(108, 240, 47, 21), EdgeLocks::Bottom);

    Canvas1 = new SpriteBrowser(page);
    Canvas1->setDocument(&document_);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    // The browser fills the frame inside its border: it starts at 11 and ends where the scroll bar
    // begins, 11 + 173 = 184. Since it stretches by as much as the bar moves, the two stay side by
    // side at every width.
    locks_.add(Canvas1, QRect(11, 28, 173, 202), EdgeLocks::All);
    // Together with the next line this sets the stacking: frame below, then the browser, then the
    // scroll bar on top.
    Canvas1->raise();
    ScrollBar1->raise();
    // Comes last, when all the controls of the page exist.
    connectSpriteControls();
}

void MediaManager::Open()
{
    settings_.mediaopen = true;
    // A stored place that cannot be used falls back to the default one. The place is settled and
    // the list filled before show(), so the palette appears complete and in position.
    if (!WindowModule::MoveWindowToString(this, settings_.MediaPos))
        DefaultPos();
    setAcceptDrops(true);
    Canvas9->open();
    ListBox1_Open();
    ListBox1_Change();
    show();
}

void MediaManager::Close()
{
    // A closed palette follows the document no longer.
    disconnect(&document_, nullptr, this, nullptr);
    // The place is stored as text, which the next Open() reads back. Both connections the
    // constructor made to the document are gone by now, so its changes no longer refill the list.
    settings_.mediaopen = false;
    settings_.MediaPos = WindowModule::GetWindowString(this);
}

void MediaManager::DefaultPos()
{
    const QSize screen = Platform::mainScreenSize();
    // A screen 768 high gets the full design height; one of 624 or less gets 180, the window's
    // minimum height.
    const int height = screen.height() > 624 ? 276 : 180;
    QPoint inspector;
    // The palette goes below the inspector. Its live frame is asked first; without a callback, or
    // with an empty frame, the stored place is tried instead.
    if (const QRect frame = inspectorFrame_ ? inspectorFrame_() : QRect(); !frame.isEmpty()) {
        inspector = frame.topLeft();
    } else {
        const auto [left, top, width, tall] = WindowModule::PositionFields(settings_.PropPos);
        // A stored frame under 32 pixels either way is not taken as a place. The fallback puts the
        // inspector near the top right: on a screen 1440 wide at (1220, 40).
        inspector = width >= 32 && tall >= 32 ? QPoint(left, top) : QPoint(screen.width() - 220, 40);
    }
    // The top lies 302 pixels below the inspector's. With the fallback's 40 that makes 342, and
    // the full height of 276 then ends at 618, inside any screen that qualifies for it above.
    setGeometry(QRect(QPoint(inspector.x(), inspector.y() + 277 + 25), QSize(210, height)));
}

void MediaManager::UpdateSPEnabled()
{
    // currentlyPlaying may be null, so it is tested first. While a sound plays, the button stays
    // enabled even with nothing selected.
    const bool playing = currentlyPlaying && currentlyPlaying->IsPlaying();
    SoundPlay->setEnabled(playing || !ListBox1->selectedItems().isEmpty());
}

bool MediaManager::CheckForSpriteDupe(const QString& name)
{
    return SpriteActions::NameTaken(document_, name);
}

void MediaManager::Canvas9_Open()
{
    PicturePtr left = smallIcon(EditorArtwork::SoundIcon());
    // Icon and mask go through the same cut and scaling, so they stay the same size and line up.
    left->setMask(smallIcon(EditorArtwork::SoundMask()));
    Canvas9->LeftIcon = left;
    Canvas9->RightIcon = EditorArtwork::SpriteIcon();
}

void MediaManager::Canvas9_Change()
{
    // The bar's selection serves directly as the page index, so its tabs must stand in the order
    // in which the pages were added.
    TabPanel1->setCurrentIndex(Canvas9->Selected);
}

void MediaManager::resizeEvent(QResizeEvent* event)
{
    Window::resizeEvent(event);
    // The controls are placed before Event_Resized(), which reads the list's new width to set the
    // columns.
    locks_.apply(size());
    Event_Resized();
}

void MediaManager::Event_Resized()
{
    CursorServices::ModalScope noWaitCursor;
    const QStringList widths = ColumnWidths(ListBox1->width()).split(QLatin1Char(','));
    ListBox1->setColumnWidth(0, widths[0].toInt());
    ListBox1->setColumnWidth(1, widths[1].toInt());
}

void MediaManager::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the presence of a file list is asked here; the files themselves are looked at when they
    // are dropped.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MediaManager::dropEvent(QDropEvent* event)
{
    // The drop is handled in three steps: the paths are collected, the drag is answered, and the
    // import is queued for later. A problem met on the way is carried along and shown in place of
    // the import.
    const QMimeData& data = *event->mimeData();
    QStringList paths;
    ProblemReport problem;
    bool more = false;
    // Another program's list is read within a paste's bounds.
    if (OtherProgramDrag::holds(data)) {
        const Result<std::unique_ptr<QMimeData>> taken =
            PasteChoice::take(data, {{{QStringLiteral("text/uri-list")}, DroppedFiles::anyIn}});
        // A failure leaves a problem and no paths. A null result is no failure, but gives no paths
        // either.
        if (!taken)
            problem = taken.problem();
        else if (*taken)
            paths = DroppedFiles::of(**taken, MostDropped, &more);
    } else {
        paths = DroppedFiles::of(data, MostDropped, &more);
    }
    if (more) {
        problem = {QStringLiteral("The files could not be imported."),
                   QStringLiteral("A drop imports at most %1 files at once; this one names more.").arg(MostDropped)};
        // Too many files refuse the whole drop rather than importing the first ones. With the list
        // empty, the check below finds nothing readable and the drop is answered as not accepted.
        paths.clear();
    }
    // Files are read, never taken: the drop is answered as a copy when one of
    // them can be read, else as not accepted, so that the dragging program
    // keeps what it has either way.
    const auto readable = [](const QString& path) {
        const QFileInfo file(path);
        return file.isFile() && file.isReadable();
    };
    // One readable file is enough: of three dropped with one readable, the drop is accepted, and
    // the other two are dealt with one by one in importDropped().
    if (std::any_of(paths.begin(), paths.end(), readable))
        event->acceptProposedAction();
    else
        event->ignore();
    // Imported, or the problem told, after the drop, so that the dragging program is not kept waiting.
    QMetaObject::invokeMethod(
        this, [self = QPointer<MediaManager>(this), paths, problem, target = page()] {
            // The palette may be gone by the time this runs, and the event certainly is, so
            // everything needed was copied. The page was read at the drop: switching tabs
            // meanwhile does not turn a sound import into a sprite import.
            if (!self)
                return;
            Framework::guard([&] {
                if (problem.found())
                    DialogTools::Show(problem);
                else
                    self->importDropped(paths, target);
            });
        },
        Qt::QueuedConnection);
}

void MediaManager::importDropped(const QStringList& paths, int target)
{
    const Hold busy(this);
    RefusedFiles refused(QStringLiteral("imported"));
    for (const QString& path : paths) {
        const FolderItem file(path);
        // Starts out as the report for a file that vanished between drop and import. For a file
        // that exists, the import's own result replaces it, and an empty one means success.
        ProblemReport problem{QStringLiteral("The file \u201C%1\u201D could not be imported.").arg(file.Name()),
                              QStringLiteral("It is no longer there.")};
        // Guarded file by file rather than around the loop; page 0 takes the file as a sound, any
        // other page as a sprite.
        if (file.Exists())
            Framework::guard([&] { problem = target == 0 ? importSound(file) : importSprite(file); });
        if (problem.found())
            refused.add(file.Name(), problem);
        Framework::yield();
    }
    // Refusals are gathered and told once at the end, so that a drop with several bad files does
    // not bring up a dialog for each.
    DialogTools::Show(refused.report(paths.size()));
}
