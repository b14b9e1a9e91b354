/*
 * Shows the start window and leads from it into a project or out of the program. The constructor
 * places everything at fixed positions, centres the window and shows it itself, so creating the
 * object is enough. Button clicks and the keys in keyPressEvent end in the same three actions. New
 * Project and Open Project run through awayWhile, which hides the window during the step and
 * afterwards decides from the open project whether it closes or returns.
 */
#include "shell/dialogs/splashwindow.h"

#include "framework/graphics/fontmapper.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/iconservices.h"
#include "framework/windows/windowmodule.h"
#include "shell/app.h"
#include "shell/editorwindows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
// Sizes are in pixels, as the layout is.
QFont pixelFont(const QString& name, int pixels, bool bold)
{
    QFont font = FontMapper::font(name, 12);
    // The pixel size replaces the size 12 passed above, which therefore has no effect on the text
    // height.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const QRect& frame, const QString& text, const QFont& font, const QColor& colour,
              Qt::Alignment alignment, bool multiLine)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(frame);
    control->setFont(font);
    // Changes a copy of the label's palette and sets it back, so only this label takes the colour.
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
    control->setAlignment(alignment | Qt::AlignTop);
    control->setWordWrap(multiLine);
    return control;
}

QPushButton* button(QWidget* parent, const QRect& frame, const QString& caption)
{
    auto* control = new QPushButton(caption, parent);
    control->setGeometry(frame);
    control->setFont(pixelFont(QStringLiteral("System"), 13, false));
    control->setAutoDefault(false);
    return control;
}
}

SplashWindow::SplashWindow(App& app) : Window(FrameKind::ModalBox), app_(app)
{
    setWindowTitle(QString());
    resize(543, 188);
    setMinimumSize(64, 64);

    const QFont title = pixelFont(QStringLiteral("Lucida Grande"), 48, true);
    const QFont small = pixelFont(QStringLiteral("SmallSystem"), 10, false);

    Canvas1 = new QWidget(this);
    Canvas1->setGeometry(30, 30, 128, 128);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    // Lets this window paint the icon area in eventFilter, so a plain QWidget will do.
    Canvas1->installEventFilter(this);
    StaticText1 = label(this, QRect(185, 15, 153, 73), QStringLiteral("Viri"), title, QColor(76, 76, 76),
                        Qt::AlignLeft, false);
    // The rest of the name follows the first half wherever this font ends it,
    // so that the two read as one word.
    const int nameJoin =
        185 + StaticText1->contentsMargins().left() + QFontMetrics(title).horizontalAdvance(StaticText1->text());
    // If the first half has no left margin and is 100 pixels wide, for example, this label starts
    // at 185 + 100 = 285.
    StaticText2 = label(this, QRect(nameJoin, 15, 187, 72), QStringLiteral("riv"), title, QColor(255, 0, 0),
                        Qt::AlignLeft, false);
    PushButton1 = button(this, QRect(413, 138, 100, 20), QStringLiteral("New Project"));
    PushButton1->setDefault(true);
    PushButton2 = button(this, QRect(291, 138, 110, 20), QStringLiteral("Open Project"));
    PushButton3 = button(this, QRect(185, 138, 55, 20), QStringLiteral("Quit"));
    StaticText3 = label(this, QRect(471, 79, 40, 14), QString(), small, QColor(127, 127, 127), Qt::AlignRight, false);
    StaticText4 = label(this, QRect(185, 79, 274, 34),
                        QStringLiteral("Viririv \u00A9 2026 its makers. All rights reserved.\n"
                                       "Viririv is a trademark of its makers."),
                        small, QColor(127, 127, 127), Qt::AlignLeft, true);
    StaticText5 = label(this, QRect(315, 8, 196, 20), QStringLiteral("OpenGL Technology Preview"),
                        pixelFont(QStringLiteral("System"), 12, true), QColor(0, 0, 0), Qt::AlignRight, false);
    // The version label was made with empty text and gets its content here.
    StaticText3_Open();

    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
    connect(PushButton3, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton3_Action(); }); });

    // Centred before it is shown, so it does not appear elsewhere and then jump.
    WindowModule::Center(this);
    show();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Canvas1 && event->type() == QEvent::Paint) {
        Framework::guard([this] { Canvas1_Paint(); });
        // Reports the paint event as handled, so the widget's own paint handler does not run after
        // the icon is drawn.
        return true;
    }
    return Window::eventFilter(watched, event);
}

void SplashWindow::Canvas1_Paint()
{
    QImage canvas(Canvas1->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Filling it with the window colour lets the icon's
    // transparent parts blend into the background.
    canvas.fill(palette().color(QPalette::Window));
    Graphics g(canvas);
    IconServices::DrawIconToGraphics(IconServices::GetIconRef(QStringLiteral("QVqv"), QStringLiteral("APPL")), g, 0,
                                     0, 128, true, false);
    // Qt allows painting on a widget only during its paint event, so this method must be reached
    // through eventFilter.
    QPainter(Canvas1).drawImage(0, 0, canvas);
}

void SplashWindow::StaticText3_Open()
{
    StaticText3->setText(App::ShortVersion());
}

void SplashWindow::keyPressEvent(QKeyEvent* event)
{
    // Key events arrive accepted; ignoring this one first lets it travel on to a parent, even when
    // a button is clicked below.
    event->ignore();
    // Both the main Return key and the keypad's Enter start a new project, whatever modifiers are
    // held.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushButton1->click();
        return;
    }
    // The letters below count only together with Control, which Qt maps to the Command key on
    // macOS.
    if (!(event->modifiers() & Qt::ControlModifier))
        return;
    switch (event->key()) {
    case Qt::Key_O:
        // Going through click() keeps the keys on the same guarded path as the mouse, and a
        // disabled button stays without effect.
        PushButton2->click();
        break;
    case Qt::Key_N:
        PushButton1->click();
        break;
    case Qt::Key_Q:
        PushButton3->click();
        break;
    default:
        break;
    }
}

void SplashWindow::awayWhile(const std::function<void()>& step)
{
    // The step may close this window, as a new project closes the windows
    // of the old one.
    const QPointer<SplashWindow> alive(this);
    hide();
    try {
        step();
    } catch (...) {
        // A failed step must not leave the author with no window, so this one returns before the
        // exception travels on.
        if (alive)
            show();
        throw;
    }
    // The pointer turns null when the window is destroyed. From then on no member may be touched,
    // so this test has to precede the calls below.
    if (!alive)
        return;
    // Judged by the result, not by a return value: a step that ends with no project window open,
    // such as a cancelled one, brings this window back.
    if (ProjectCommands::windowOpen())
        close();
    else
        show();
}

void SplashWindow::PushButton1_Action()
{
    awayWhile([this] { app_.windows().ShowNewGameModal(); });
}

void SplashWindow::PushButton2_Action()
{
    awayWhile([this] { app_.HandleOpen(); });
}

void SplashWindow::PushButton3_Action()
{
    app_.Quit(0);
}
