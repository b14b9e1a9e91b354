#include "player/game/desktopshield.h"

#include "player/game/gamewindow.h"
#include "player/game/runtimemenu.h"
#include "player/game/variableswindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

DesktopShield::DesktopShield(GameWindow& game) : Window(FrameKind::PlainBox), game_(&game)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    setWindowTitle(QString());
    // In front of every other program's window, behind the run's own, which
    // are raised after it. It never takes the focus: a window manager lifts a
    // focused window that covers the screen above every other.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(300, 300);
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    RuntimeMenu::Install(this, !game.setup().project->Settings.hidemenubar);
    setup();
}

void DesktopShield::setup()
{
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && geometry() != screen->geometry())
        setGeometry(screen->geometry());
}

void DesktopShield::Event_Moved()
{
    setup();
    // After the window manager's own handling of the move.
    QTimer::singleShot(0, this, &DesktopShield::Event_Activate);
}

void DesktopShield::Event_MouseDown()
{
    GameWindow* game = game_;
    if (game && game->session().state.VarWinOpen) {
        if (VariablesWindow* viewer = game->Viewer()) {
            viewer->show();
            viewer->raise();
        }
    }
    if (game) {
        game->show();
        game->raise();
        // A dialog of the run stays in front with the keyboard; the game's
        // window takes the keyboard back as the dialog goes.
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->raise();
        else
            game->activateWindow();
    }
}

void DesktopShield::Event_Activate()
{
    if (game_ && game_->mayDoMoved())
        Event_MouseDown();
}

bool DesktopShield::event(QEvent* event)
{
    const bool handled = Window::event(event);
    switch (event->type()) {
    case QEvent::Move:
        Event_Moved();
        break;
    case QEvent::MouseButtonPress:
        Event_MouseDown();
        break;
    case QEvent::WindowActivate:
        Event_Activate();
        break;
    default:
        break;
    }
    return handled;
}
