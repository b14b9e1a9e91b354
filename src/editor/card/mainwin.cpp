// The card editor window itself: its controls, the document, the current card, the changed flag and sounds.
#include "editor/card/mainwin.h"

#include "editor/card/gamebutton.h"
#include "editor/card/paintingcanvas.h"
#include "framework/cursorservices.h"
#include "framework/dialogtools.h"
#include "framework/problemreport.h"
#include "editor/card/cardtextarea.h"
#include "framework/framework.h"
#include "framework/menubar.h"
#include "framework/menuhandlers.h"
#include "framework/textvalue.h"
#include "framework/timer.h"
#include "framework/windowmodule.h"
#include "model/projectdocument.h"
#include "model/styledtextdocument.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>
#include <QVBoxLayout>

MainWin::MainWin(EditorSettings& settings)
    : Window(FrameKind::Document), settings_(settings), emptyProject_(std::make_shared<Project>())
{
    ownDocument_ = new ProjectDocument(this);
    ownDocument_->setProject(std::make_shared<Project>());
    setDocument(*ownDocument_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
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
}

MainWin::~MainWin() = default;

MainWin* MainWin::instance(EditorSettings& settings)
{
    if (MainWin* open = existing())
        return open;
    MainWin* made = Window::instance<MainWin>(settings);
    made->show();
    return made;
}

MainWin* MainWin::existing()
{
    return Window::existing<MainWin>();
}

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
    connect(EditField1, &QTextEdit::textChanged, this, [this] { Framework::guard([this] { EditField1_TextChange(); }); });

    Piclines = new QWidget(surface_);
    Piclines->setGeometry(4, 4, 269, 293);
    Piclines->installEventFilter(this);

    Canvas1 = new PaintingCanvas(surface_);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(5, 5, 267, 291);
    Canvas1_Open();

    FocusRing = new QWidget(surface_);
    FocusRing->setGeometry(3, 301, 133, 25);
    FocusRing->hide();
    FocusRing->installEventFilter(this);

    static constexpr int lefts[] = {5, 142, 279, 416};
    for (int i = 0; i < 8; ++i) {
        auto* button = new ::GameButton(i, surface_);
        button->setGeometry(lefts[i % 4], i < 4 ? 303 : 333, 129, 20);
        connect(button, &QPushButton::clicked, this, [this, i] { Framework::guard([this, i] { GameButton_Action(i); }); });
        GameButtons[size_t(i)] = button;
    }

    CLATimer = new Timer(this);
    CLATimer->setPeriod(100);
    CLATimer->setMode(Timer::Mode::Off);
    CLATimer->setAction([this] { CLATimer_Action(); });
}

void MainWin::Open()
{
    CATransparentStuff = Picture::create(1, 1, 32);
    CATransparentStuff->setPixel(0, 0, qRgb(35, 35, 35));
    WindowModule::SetupProxyIcon(this, QStringLiteral("QVqv"), QStringLiteral("QRVc"));
    DefaultPos();
    card = 1;
    MainWinOpen = true;
    setAcceptDrops(true);
}

void MainWin::setDocument(ProjectDocument& document)
{
    if (document_ == &document)
        return;
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = &document;
    connect(document_, &ProjectDocument::changedFlagChanged, this,
            [this](bool changed) { WindowModule::SetupModifiedBit(this, changed); });
    // A window that outlives the document it was handed (and its maker's
    // commands) falls back on its own.
    if (document_ != ownDocument_)
        connect(document_, &QObject::destroyed, this, [this] {
            setCommands({}, {});
            setDocument(*ownDocument_);
        });
    WindowModule::SetupModifiedBit(this, document.changed());
}

const ProjectPtr& MainWin::project() const
{
    const ProjectPtr& held = document_->project();
    return held ? held : emptyProject_;
}

void MainWin::setProject(ProjectPtr project)
{
    emptyProject_ = std::make_shared<Project>();
    document_->setProject(std::move(project));
    textCard_.reset();
    loadedRtf_.clear();
    UndoPic.reset();
    selectedCA.reset();
}

void MainWin::setWindowSize(int width, int height)
{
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

QVCardPtr MainWin::CurrentCard() const
{
    if (card < 1 || card > project()->Cards.count())
        return nullptr;
    return project()->Cards[card];
}

PicturePtr MainWin::CardPicture() const
{
    const QVCardPtr shown = CurrentCard();
    return shown ? shown->Picture : nullptr;
}

void MainWin::SetAltered(bool value)
{
    if (!DisregardAlterations)
        document_->setChanged(value);
}

bool MainWin::GetAltered() const
{
    return document_->changed();
}

bool MainWin::CheckForDupeSound(const QString& name) const
{
    for (int i = 1; i <= SoundCount(); ++i) {
        if (QString::fromUtf8(project()->Sounds[i]->name).compare(name, Qt::CaseInsensitive) == 0)
            return true;
        Framework::yield();
    }
    return false;
}

MainWin::SoundAdding MainWin::AddSound(const FolderItem& file)
{
    constexpr int32_t mostSounds = 65535;
    if (SoundCount() >= mostSounds)
        return SoundAdding::TooManySounds;
    auto sound = std::make_shared<QVSound>();
    if (const ProblemReport problem = sound->LoadFromFolderitem(file); problem.found())
        DialogTools::Show(problem);
    if (sound->data.isEmpty())
        return SoundAdding::NoSound;
    for (;;) {
        const QString name = QString::fromUtf8(sound->name);
        if (!CheckForDupeSound(name)) {
            project()->Sounds.append(sound);
            return SoundAdding::Added;
        }
        QString answer;
        if (!DialogTools::Prompt(QStringLiteral("A sound named \"") + name
                                     + QStringLiteral("\" already exists. Enter a new name below or cancel."),
                                 QString(), QStringLiteral("Duplicate Sound Name"), 255, answer, false, nullptr))
            return SoundAdding::NoSound;
        if (answer.isEmpty())
            DialogTools::Fatal(QStringLiteral("You must enter a name, or cancel importing the sound."));
        else
            sound->name = answer.toUtf8();
    }
}

bool MainWin::event(QEvent* event)
{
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

bool MainWin::eventFilter(QObject* watched, QEvent* event)
{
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
        return watched != surface_;
    }
    if (watched == surface_ && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        bool handled = false;
        Framework::guard([&] { handled = Event_MouseDown(at.x(), at.y()); });
        return handled;
    }
    return Window::eventFilter(watched, event);
}
