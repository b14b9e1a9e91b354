#include "player/game/gameabout.h"

#include "framework/graphics/fontmapper.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"

#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

const QString GameAbout::HomePageAddress = QStringLiteral("https://viririv.example.org/");

namespace {

constexpr int kTextWidth = 280;

// Design tops of the controls locked to the bottom edge.
struct BottomControl {
    int top;
    int height;
};
constexpr BottomControl kCredit{146, 15};
constexpr BottomControl kLink{160, 16};
constexpr BottomControl kOk{188, 20};

} // namespace

GameAbout::GameAbout(GameWindow* game) : Window(FrameKind::MovableModal), game_(game)
{
    // A title bar to move it by, with no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    Layout();
    CreateControls();
}

void GameAbout::Layout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    content_ = new QWidget(this);
    content_->installEventFilter(this);
    layout->addWidget(content_);
    setWindowTitle(QString());
    content_->setFixedSize(DesignWidth, DesignHeight);
}

void GameAbout::CreateControls()
{
    const QFont system = FontMapper::font(QStringLiteral("System"), 0);
    const QFont small = FontMapper::font(QStringLiteral("SmallSystem"), 0);

    StaticText1 = new QLabel(content_);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 14, kTextWidth, 120);
    StaticText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    StaticText1->setWordWrap(true);
    StaticText1->setFont(system);

    PlainText[0] = new QLabel(QStringLiteral("Authored with Viririv v2.0a5"), content_);
    PlainText[0]->setObjectName(QStringLiteral("PlainText0"));
    PlainText[0]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlainText[0]->setWordWrap(true);
    PlainText[0]->setFont(small);

    PushButton1 = new QPushButton(QStringLiteral("OK"), content_);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setFont(system);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &GameAbout::PushButton1_Action);

    PlainText[1] = new QLabel(HomePageAddress, content_);
    PlainText[1]->setObjectName(QStringLiteral("PlainText1"));
    PlainText[1]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont link = small;
    link.setUnderline(true);
    PlainText[1]->setFont(link);
    QPalette palette = PlainText[1]->palette();
    palette.setColor(QPalette::WindowText, QColor(19, 27, 168));
    PlainText[1]->setPalette(palette);

    Canvas1 = new QWidget(content_);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->installEventFilter(this);
    Canvas1->setCursor(Qt::PointingHandCursor);
    placeBottomControls();
}

void GameAbout::Open()
{
    // A game window closed meanwhile counts as none.
    const GameWindow* game = game_ && !game_->closed() ? game_.data() : nullptr;
    if (game && game->session().state.Running)
        RuntimeMenu::instance()->installKeysOn(this);
    else if (MenuBar* editor = MenuBar::application())
        editor->installKeysOn(this);
}

int GameAbout::Height() const
{
    return content_->height();
}

void GameAbout::setHeight(int height)
{
    content_->setFixedHeight(height);
}

void GameAbout::placeBottomControls()
{
    const int shift = content_->height() - DesignHeight;
    PlainText[0]->setGeometry(20, kCredit.top + shift, kTextWidth, kCredit.height);
    PlainText[1]->setGeometry(20, kLink.top + shift, kTextWidth, kLink.height);
    Canvas1->setGeometry(43, kLink.top + shift, 235, kLink.height);
    PushButton1->setGeometry(126, kOk.top + shift, 69, kOk.height);
}

bool GameAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Resize)
        placeBottomControls();
    if (watched == Canvas1) {
        // The press is taken, so that its release comes here.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            Canvas1_MouseUp();
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

void GameAbout::AboutWindow(const QString& text)
{
    const QFont measured = FontMapper::font(QStringLiteral("System"), 13);
    if (!text.isEmpty()) {
        const int h = QFontMetrics(measured)
                          .boundingRect(QRect(0, 0, kTextWidth, 1 << 20), Qt::TextWordWrap | Qt::AlignHCenter, text)
                          .height();
        StaticText1->setFont(measured);
        StaticText1->resize(kTextWidth, h);
        setHeight(h + 108);
        StaticText1->setText(text);
    } else {
        setHeight(96);
    }
    show();
}

void GameAbout::PushButton1_Action()
{
    close();
    MenuHandlers::EnableMenuItems();
}

void GameAbout::Canvas1_MouseUp()
{
    QDesktopServices::openUrl(QUrl(HomePageAddress));
    close();
}
