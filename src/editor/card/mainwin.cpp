// The card editor window itself: its controls, its controls and the project document it shows.
#include "editor/card/mainwin.h"

#include "editor/card/gamebutton.h"
#include "editor/card/paintingcanvas.h"
#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/problemreport.h"
#include "editor/cardtext/cardtextarea.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/core/textvalue.h"
#include "framework/core/timer.h"
#include "framework/windows/windowmodule.h"
#include "framework/windows/windoworderchanges.h"
#include "model/project/projectdocument.h"
#include "model/project/styledtextdocument.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <QVBoxLayout>

// The order matters: surface_ must exist before _CreateControls0, which parents the controls to
// it, and before setWindowSize, which sizes it. In the class, settings_ has to stay declared ahead
// of cardDocument_, whose initializer uses it.
MainWin::MainWin(EditorSettings& settings)
    : Window(FrameKind::Document), settings_(settings)
{
    connect(&cardDocument_, &CardDocument::pictureChanged, this, [this] { DrawPicture(); });
    connect(&cardDocument_, &CardDocument::textSaveWanted, this, [this] { SaveTextData(); });
    connect(&cardDocument_, &CardDocument::cardWanted, this, [this](int32_t n) { GoToCard(n); });
    connectDocument();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Ties the window to the layout's size hint, so it follows the fixed size that setWindowSize
    // gives the surface and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    surface_ = new QWidget(this);
    surface_->setAutoFillBackground(true);
    surface_->installEventFilter(this);
    layout->addWidget(surface_);
    setWindowTitle(QString());
    _CreateControls0();
    setWindowSize(550, 361);
    QPalette background = surface_->palette();
    background.setColor(QPalette::Window, Qt::white);
    surface_->setPalette(background);
    if (MenuBar* bar = MenuBar::application())
        bar->installOn(this);
    AddMenuHandlers();
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
    // A palette that took the keyboard left this window without deactivating
    // it for the palettes: another window brought in front from there (the
    // inspector's Edit buttons open script windows) deactivates it.
    connect(&WindowOrderChanges::instance(), &WindowOrderChanges::broughtToFront, this, [this](Window* front) {
        const auto* active = qobject_cast<const Window*>(QApplication::activeWindow());
        // Only a window that is neither this one nor a floating palette counts, and only while one
        // of this window's own palettes is active; otherwise the ordinary WindowDeactivate event
        // does the work.
        if (front != this && front->frameKind() != FrameKind::FloatingPalette && palettes_.isPalette(active))
            Framework::guard([this] { Event_Deactivate(); });
    });
}

MainWin::~MainWin() = default;

// Places the controls at fixed positions on surface_. The frames and the ring are plain widgets
// with no painting of their own, so each gets the event filter that draws it. The text area sits 2
// pixels inside its frame and the canvas 1 pixel inside its own, which leaves the frame lines
// visible.
void MainWin::_CreateControls0()
{
    txtlines = new QWidget(surface_);
    txtlines->setGeometry(277, 4, 269, 293);
    txtlines->installEventFilter(this);

    EditField1 = new CardTextArea(surface_);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(279, 6, 265, 289);
    EditField1->setFrameStyle(QFrame::NoFrame);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setAcceptRichText(true);
    EditField1->setFont(StyledTextDocument::font(StyledTextStyle()));
    EditField1->setTabChangesFocus(false);
    // Connected after the set-up above, so setting the font and the other properties cannot reach
    // the change handler.
    connect(EditField1, &QTextEdit::textChanged, this, [this] { Framework::guard([this] { EditField1_TextChange(); }); });
    connect(EditField1, &CardTextArea::tooLong, this, [this] { Framework::guard([this] { reportTextTooLong(); }); });

    Piclines = new QWidget(surface_);
    Piclines->setGeometry(4, 4, 269, 293);
    Piclines->installEventFilter(this);

    Canvas1 = new PaintingCanvas(surface_);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(5, 5, 267, 291);
    // A click on the picture takes the keyboard from the card text, so the
    // Edit menu works on the picture again.
    Canvas1->setFocusPolicy(Qt::ClickFocus);
    Canvas1_Open();

    FocusRing = new QWidget(surface_);
    FocusRing->setGeometry(3, 301, 133, 25);
    FocusRing->hide();
    FocusRing->installEventFilter(this);

    static constexpr int lefts[] = {5, 142, 279, 416};
    // Two rows of four: button 5 takes column 5 % 4 = 1 and the second row, so it stands at (142,
    // 333). The lambdas copy i, because the loop variable is gone by the time a click comes.
    for (int i = 0; i < 8; ++i) {
        auto* button = new ::GameButton(i, surface_);
        button->setGeometry(lefts[i % 4], i < 4 ? 303 : 333, 129, 20);
        connect(button, &QPushButton::clicked, this, [this, i] { Framework::guard([this, i] { GameButton_Action(i); }); });
        GameButtons[size_t(i)] = button;
    }

    // Created switched off, so its action waits until the mode is changed.
    CLATimer = new Timer(this);
    CLATimer->setPeriod(100);
    CLATimer->setMode(Timer::Mode::Off);
    CLATimer->setAction([this] { CLATimer_Action(); });
}

void MainWin::Open()
{
    // A single dark grey pixel is enough for a flat fill, since stretching it gives the same
    // colour at whatever size.
    CATransparentStuff = Picture::create(1, 1, 32);
    CATransparentStuff->setPixel(0, 0, qRgb(35, 35, 35));
    WindowModule::SetupProxyIcon(this, QStringLiteral("QVqv"), QStringLiteral("QRVc"));
    DefaultPos();
    cardDocument_.setCardNumber(1);
    MainWinOpen = true;
    setAcceptDrops(true);
}

void MainWin::setDocument(ProjectDocument& document)
{
    if (&cardDocument_.projectDocument() == &document)
        return;
    // Must come before the card document switches, as the old project document is reached through
    // it. It drops the destroyed connection too; left in place, the end of the old document would
    // later throw this window off its new one.
    disconnect(&cardDocument_.projectDocument(), nullptr, this, nullptr);
    cardDocument_.setProjectDocument(document);
    connectDocument();
}

// Called for each document the window takes up. One that the card document owns is not watched for
// destruction, since it is itself the fallback.
void MainWin::connectDocument()
{
    ProjectDocument& document = cardDocument_.projectDocument();
    connect(&document, &ProjectDocument::changedFlagChanged, this,
            [this](bool changed) { WindowModule::SetupModifiedBit(this, changed); });
    connect(&document, &ProjectDocument::fileChanged, this, [this] { SetMainWinTitle(); });
    // A window that outlives the document it was handed (and its maker's
    // commands) falls back on the card document's own.
    if (!cardDocument_.ownsProjectDocument())
        connect(&document, &QObject::destroyed, this, [this] {
            setCommands({}, {});
            cardDocument_.useOwnProjectDocument();
            connectDocument();
        });
    // The signal reports later changes only, so the mark is brought in line with the flag as it
    // stands now.
    WindowModule::SetupModifiedBit(this, document.changed());
}

void MainWin::setProject(ProjectPtr project)
{
    cardDocument_.setProject(std::move(project));
    // SaveTextData stores the text in the card it was loaded from, so that card is forgotten with
    // its project; text still in the area then belongs to no card.
    textCard_.reset();
    loadedRtf_.clear();
}

void MainWin::setWindowSize(int width, int height)
{
    // The surface carries the size, not the window, so a menu bar adds its height on top.
    // adjustSize applies the new size at once.
    surface_->setFixedSize(width, height);
    adjustSize();
}

int MainWin::Width() const
{
    return surface_->width();
}

int MainWin::Height() const
{
    return surface_->height();
}

bool MainWin::event(QEvent* event)
{
    // The window's own handlers run first, and the base class still gets the event whichever case
    // was taken.
    switch (event->type()) {
    case QEvent::WindowActivate:
        Framework::guard([this] { Event_Activate(); });
        break;
    case QEvent::WindowDeactivate:
        Framework::guard([this] { Event_Deactivate(); });
        break;
    case QEvent::Move:
        Framework::guard([this] { UpdateCoordinates(); });
        break;
    default:
        break;
    }
    return Window::event(event);
}

// Draws the surface, the two frames and the focus ring from outside, and offers presses on the
// surface to Event_MouseDown. Other events go to the base class.
bool MainWin::eventFilter(QObject* watched, QEvent* event)
{
    // Painting on the watched widget is allowed here because its paint event is being delivered.
    // The cast relies on the filter being installed on widgets only.
    if (event->type() == QEvent::Paint) {
        auto* widget = static_cast<QWidget*>(watched);
        QPainter painter(widget);
        if (watched == surface_)
            Event_Paint(painter);
        else if (watched == txtlines)
            txtlines_Paint(painter);
        else if (watched == Piclines)
            Piclines_Paint(painter);
        else if (watched == FocusRing)
            FocusRing_Paint(painter);
        // For the frames and the ring the event ends here; the surface still receives its own
        // paint event afterwards.
        return watched != surface_;
    }
    // Presses that the plain child widgets ignore are passed up to their parent, so they arrive
    // here too, already in surface coordinates.
    if (watched == surface_ && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Stays false unless the handler returns true, and the press then goes on to the surface
        // as usual.
        bool handled = false;
        Framework::guard([&] { handled = Event_MouseDown(at.x(), at.y()); });
        return handled;
    }
    return Window::eventFilter(watched, event);
}
