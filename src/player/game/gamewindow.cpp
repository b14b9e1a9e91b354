// The game window itself: starting a run, its controls and layout, opening and closing, locations.
#include "player/game/gamewindow.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/dialogs/prompter.h"
#include "framework/dialogs/qtdialogbackend.h"
#include "framework/playback/movieplayer.h"
#include "framework/core/framework.h"
#include "framework/core/numbers.h"
#include "framework/core/platform.h"
#include "framework/core/timer.h"
#include "framework/windows/menubar.h"
#include "framework/windows/windowmodule.h"
#include "gl/vxglcanvas.h"
#include "gl/vxglgraphics.h"
#include "model/project/gamemethods.h"
#include "model/project/styledtextdocument.h"
#include "player/game/desktopshield.h"
#include "player/game/gameabout.h"
#include "player/game/gameeventrouter.h"
#include "player/game/gamefieldrouter.h"
#include "player/game/gametextfield.h"
#include "player/game/textwindow.h"
#include "player/game/variableswindow.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Design places of the buttons by index: two rows of four.
constexpr int kButtonLefts[4] = {5, 142, 279, 416};
constexpr int kButtonTops[2] = {303, 333};
constexpr int kButtonWidth = 129;
constexpr int kButtonHeight = 20;


} // namespace

bool GameWindow::Start(int32_t startCard, ScriptExecutor* executor)
{
    // Closed while it opened: the run ends before it has started.
    if (closed()) {
        session_->CloseUpGame(true);
        return false;
    }
    // Textures are cached by picture object: one cached before this run would
    // show a card picture as it was then, not as the author changed it since.
    VXGLGraphics::ClearCache();
    hide();
    // A window serves one run: its interpreter is made once, with the window.
    session_->MakeInterpreter();
    if (executor)
        session_->setScriptExecutor(executor);
    session_->state.Running = true;
    // The run's prompts and alerts carry its command keys (none when it hides
    // its menu bar); once it has ended, prompts carry the application's again.
    const auto runningGame = [game = QPointer<GameWindow>(this)]() -> const GameWindow* {
        return game && game->session().state.Running ? game.data() : nullptr;
    };
    Prompter::menuBarSource = [runningGame]() -> MenuBar* {
        const GameWindow* game = runningGame();
        return game ? game->PromptMenuBar() : MenuBar::application();
    };
    QtDialogBackend::runMenuBar = [runningGame]() -> MenuBar* {
        const GameWindow* game = runningGame();
        return game ? game->PromptMenuBar() : nullptr;
    };

    const GameSettings& settings = setup().project->Settings;
    if (settings.Centered) {
        WindowModule::Center(this);
    } else {
        const QSize screen = Platform::mainScreenSize();
        const QSize own = WindowModule::OwnSize(this);
        const int32_t left = Numbers::toInt32(screen.width() / 2.0 - own.width() / 2.0);
        setGeometry(QRect(QPoint(left, 51), own));
    }
    hide();

    // Behind the game, the backdrop and then the viewer, before the first card
    // shows the game window in front of them.
    if (settings.HideDesk)
        ShowDesktopShield();
    if (setup().showVariables)
        ShowViewer();

    // The first card's scripts may end the run and close the window.
    const QPointer<GameWindow> running = this;
    session_->ChangeCard(startCard);
    if (!running || !running->session_->state.Running)
        return false;
    running->mayDoMoved_ = true;
    return true;
}

GameWindow::GameWindow(const GameSetup& setup)
    : Window(FrameKind::Document), session_(std::make_unique<GameSession>(setup, *this))
{
    Layout();
    CreateControls();
}

GameWindow::~GameWindow() = default;

void GameWindow::Layout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("GameContent"));
    content_->setAutoFillBackground(true);
    content_->installEventFilter(this);
    layout->addWidget(content_);
    installRuntimeMenu();
    setMinimumSize(64, 64);
    setWidth(DesignWidth);
    setHeight(DesignHeight);
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, Qt::white);
    content_->setPalette(palette);
    setWindowTitle(QString());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
}

void GameWindow::CreateControls()
{
    // Creation order is the tab order.
    const int firstIndexes[] = {4, 3, 1};
    const int laterIndexes[] = {0, 2, 5, 6, 7};
    auto makeButton = [this](int index) {
        auto* button = new QPushButton(content_);
        button->setObjectName(QStringLiteral("gameButton_%1").arg(index));
        button->setGeometry(kButtonLefts[index % 4], kButtonTops[index / 4], kButtonWidth, kButtonHeight);
        // Clicked only: every key goes to the game's Key Down scripts.
        button->setFocusPolicy(Qt::NoFocus);
        gameButton_[size_t(index)] = button;
    };
    for (int index : firstIndexes)
        makeButton(index);

    gameField_ = new GameTextField(content_);
    gameField_->setObjectName(QStringLiteral("gameField_"));
    gameField_->setGeometry(279, 6, 265, 289);
    StyledTextStyle fieldStyle;
    fieldStyle.fontName = QStringLiteral("geneva");
    gameField_->setFont(StyledTextDocument::font(fieldStyle));
    gameField_->setReadOnly(true);
    gameField_->setFrameShape(QFrame::NoFrame);
    gameField_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gameField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gameField_->setTabChangesFocus(false);
    gameField_->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette fieldPalette = gameField_->palette();
    fieldPalette.setColor(QPalette::Base, Qt::white);
    fieldPalette.setColor(QPalette::Text, Qt::black);
    gameField_->setPalette(fieldPalette);
    GameField_Open();

    for (int index : laterIndexes)
        makeButton(index);

    masterTimer_ = new Timer(this);
    masterTimer_->setPeriod(1000);
    masterTimer_->setAction([this] { MasterTimer_Action(); });
    scriptTimer_ = new Timer(this);
    scriptTimer_->setPeriod(1);
    scriptTimer_->setAction([this] { ScriptTimer_Action(); });

    VXGLCanvas1 = new VXGLCanvas(content_);
    VXGLCanvas1->setObjectName(QStringLiteral("VXGLCanvas1"));
    VXGLCanvas1->setGeometry(5, 5, 267, 291);
    VXGLCanvas1->EraseBackgroundGL = false;
    VXGLCanvas1->setFocusPolicy(Qt::NoFocus);
    connect(VXGLCanvas1, &VXGLCanvas::Paint, this, &GameWindow::VXGLCanvas1_Paint);
    new GameEventRouter(this);
    new GameFieldRouter(this);
    AddMenuHandlers();
}

void GameWindow::Open()
{
    Event_Open();
}

void GameWindow::Event_Open()
{
    const CursorServices::ModalScope waitCursorOff;
    try {
        adjustRuntimeMenu();
        // No close box for any game; a title bar with the minimise button unless the game hides it
        // (Qt drops a frameless hint beside window buttons).
        if (setup().project->Settings.hidetitlebar)
            setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        else
            setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

        session_->state.GameSprites.assign(size_t(GameState::SpriteLimit) + 1, nullptr);

        const FolderItem& document = setup().project->MyDocument;
        FolderItem& root = session_->RootFolder;
        if (!setup().rootFolder.isNull()) {
            root = setup().rootFolder;
        } else if (!document.isNull() && document.Exists()) {
            root = document.Parent();
        } else {
            root = FolderItem(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
            // Made now: an untitled game's scripts create their files in it.
            root.createFolder();
        }

        const int32_t code = windowSize();
        if (code > 3) {
            static constexpr int32_t kFixedHeights[] = {480, 600, 768, 400, 500, 640};
            if (code <= 9)
                pictureHeight_ = kFixedHeights[code - 4];
            for (QPushButton* button : gameButton_) {
                button->setVisible(false);
                Framework::yield();
            }
        } else {
            pictureHeight_ = 291 + GameMethods::GetHeightOffset(code);
        }
        setWidth(Width() + GameMethods::GetWidthOffset(code) + GameMethods::GetWidthOffset(code));
        setHeight(Height() + GameMethods::GetHeightOffset(code));

        gameField_->resize(gameField_->width() + GameMethods::GetWidthOffset(code), gameField_->height());
        gameField_->resize(gameField_->width(), gameField_->height() + GameMethods::GetHeightOffset(code));
        gameField_->move(gameField_->x() + GameMethods::GetWidthOffset(code), gameField_->y());

        darkenPic = Picture::create(1, 1, 32);
        darkenPic->setPixel(0, 0, qRgb(0, 0, 0));
        darkenPic->ensureMask()->setPixel(0, 0, qRgb(128, 128, 128));
    } catch (const std::exception& error) {
        DialogTools::ExceptionDialog(error, QStringLiteral("GameWindow.Open"));
    }
}

void GameWindow::Close()
{
    session_->WindowClosing();
    releaseRuntimeMenu();
    // Files that scripts left open are flushed now, after the closing scripts.
    session_->state.Files.CloseAll();
}

bool GameWindow::ClosedWhileBlocked() const
{
    return session_->state.Running;
}

RunLocation GameWindow::CardLocation(int32_t card, int32_t event)
{
    return ScriptLocation::CardEvent(card, event);
}

RunLocation GameWindow::GlobalLocation(int32_t event)
{
    return ScriptLocation::GlobalEvent(event);
}

int32_t GameWindow::Width() const
{
    return content_->width();
}

int32_t GameWindow::Height() const
{
    return content_->height();
}

void GameWindow::setWidth(int32_t width)
{
    content_->setFixedWidth(qMax(64, width));
}

void GameWindow::setHeight(int32_t height)
{
    content_->setFixedHeight(qMax(64, height));
}

QColor GameWindow::BackColor() const
{
    return content_->palette().color(QPalette::Window);
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Paint) {
        QPainter painter(content_);
        Event_Paint(painter);
        return false;
    }
    return Window::eventFilter(watched, event);
}
