/*
 * Builds the about window and fills in its changing parts. The constructor creates the controls
 * with their laid-out text first; then EditField1_Open makes the credit headings bold and
 * SmallText_Open puts the version into its line. The icon is painted through an event filter on a
 * plain widget. The window also registers its own handlers for the File Close item and for
 * enabling menu items, and its Close hook has the menus brought up to date.
 */
#include "shell/dialogs/thenewaboutwindow.h"

#include "framework/core/application.h"
#include "framework/graphics/fontmapper.h"
#include "framework/core/framework.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/iconservices.h"
#include "framework/windows/menubar.h"
#include "framework/windows/menuhandlers.h"
#include "framework/windows/menuitem.h"
#include "framework/windows/menuitemnames.h"
#include "framework/windows/windowmodule.h"
#include "shell/app.h"

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each section: a heading ending in a colon, then its lines indented by eight blanks.
const QString credits = QStringLiteral(
    "Design and programming:\r"
    "        The Viririv makers\r"
    "\r"
    "Script language and compiler:\r"
    "        The Viririv makers\r"
    "\r"
    "Artwork and cursors:\r"
    "        Drawn for Viririv\r"
    "\r"
    "Built with:\r"
    "        Qt 6, FFmpeg, Mesa\r"
    "\r"
    "Thanks to:\r"
    "        Everyone who tried the early versions");

// Sizes are in pixels, as the layout is.
QFont pixelFont(const QString& name, int pixels, bool bold)
{
    QFont font = FontMapper::font(name, 12);
    // Overrides the size 12 given above, so the height does not vary with the screen's resolution.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* label(QWidget* parent, const QRect& frame, const QString& text, const QFont& font, bool multiLine)
{
    auto* control = new QLabel(text, parent);
    control->setGeometry(frame);
    control->setFont(font);
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    control->setPalette(palette);
    control->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    control->setWordWrap(multiLine);
    return control;
}
}

TheNewAboutWindow::TheNewAboutWindow() : Window(FrameKind::Document)
{
    // CustomizeWindowHint switches off the default title bar hints, leaving the title and the
    // close box without minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString());
    auto* content = new QWidget(this);
    content->setFixedSize(284, 326);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Holds the window to the 284 by 326 content, for which the frames below are laid out.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    EditField1 = new QTextEdit(content);
    // One pixel wider than the content on either side, which puts the left and right borders out
    // of sight.
    EditField1->setGeometry(-1, 132, 286, 140);
    EditField1->setReadOnly(true);
    EditField1->setFocusPolicy(Qt::NoFocus);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    EditField1->setFont(pixelFont(QStringLiteral("System"), 12, false));
    QPalette paper = EditField1->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(paper);
    // replace() works in place and credits is constant, so a copy has its carriage returns turned
    // into line feeds.
    EditField1->setPlainText(QString(credits).replace(QChar(13), QLatin1Char('\n')));

    SmallText[1] = label(content, QRect(10, 280, 264, 26),
                         QStringLiteral("Viririv \u00A9 2026 its makers. All rights reserved."),
                         pixelFont(QStringLiteral("SmallSystem"), 10, false), true);
    StaticText2 = label(content, QRect(10, 84, 264, 20), QStringLiteral("Viririv"),
                        pixelFont(QStringLiteral("System"), 14, true), false);
    // The percent sign is a marker that SmallText_Open fills further down; the release date is
    // joined to the text at compile time.
    SmallText[0] = label(content, QRect(10, 107, 264, 20), QStringLiteral("Version % (" VIRIRIV_RELEASE_DATE ")"),
                         pixelFont(QStringLiteral("SmallSystem"), 11, false), false);
    Canvas1 = new QWidget(content);
    Canvas1->setGeometry(110, 8, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->installEventFilter(this);

    // These steps read the text set above, so they must follow the creation of the controls.
    EditField1_Open();
    // The legal notice holds no marker, so this call leaves it as it is.
    SmallText_Open(SmallText[1]);
    SmallText_Open(SmallText[0]);

    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, [this] { return _FileClose_Action(); });
    MenuHandlers::setEnablingHandler(this, [this] { Event_EnableMenuItems(); });
}

void TheNewAboutWindow::Open()
{
    WindowModule::Center(this);
}

void TheNewAboutWindow::EditField1_Open()
{
    QTextCursor cursor(EditField1->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (QTextBlock line = EditField1->document()->begin(); line.isValid(); line = line.next()) {
        // Relies on the colon alone: "Built with:" becomes bold, while the indented line below it
        // has no colon and stays plain. A colon in a name would make that line bold too.
        if (!line.text().contains(QLatin1Char(':')))
            continue;
        cursor.setPosition(line.position());
        // A block's length counts its closing separator, hence the less one. "Built with:" has 11
        // characters and length 12, so the selection covers exactly those 11.
        cursor.setPosition(line.position() + line.length() - 1, QTextCursor::KeepAnchor);
        // Merging changes the weight and keeps the rest of the line's format.
        cursor.mergeCharFormat(bold);
    }
    EditField1->moveCursor(QTextCursor::Start);
    // The caret takes the plain style, not that of a bold first line.
    EditField1->setCurrentCharFormat(QTextCharFormat());
    // Makes the credits open at the top.
    EditField1->verticalScrollBar()->setValue(0);
}

QString TheNewAboutWindow::VersionText(const QString& laidOut, const QString& shortVersion)
{
    QString text = laidOut;
    const qsizetype marker = text.indexOf(QLatin1Char('%'));
    // Text without a marker is returned unchanged. Otherwise "Version %" with the short version
    // "v1.2" gives "Version 1.2": mid(1) drops the first character, whatever it is, and is empty
    // for an empty string.
    if (marker >= 0)
        text.replace(marker, 1, shortVersion.mid(1));
    return text;
}

void TheNewAboutWindow::SmallText_Open(QLabel* label)
{
    label->setText(VersionText(label->text(), App::ShortVersion()));
}

bool TheNewAboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Canvas1 && event->type() == QEvent::Paint) {
        Framework::guard([this] { Canvas1_Paint(); });
        // Stops the event here, or the widget's own paint handler would follow.
        return true;
    }
    return Window::eventFilter(watched, event);
}

void TheNewAboutWindow::Canvas1_Paint()
{
    QImage canvas(Canvas1->size(), QImage::Format_ARGB32);
    // The image starts with undefined pixels, and what the icon leaves transparent shows this
    // colour.
    canvas.fill(palette().color(QPalette::Window));
    Graphics g(canvas);
    IconServices::DrawIconToGraphics(IconServices::GetIconRef(QStringLiteral("QVqv"), QStringLiteral("APPL")), g, 0,
                                     0, 64, true, false);
    // A painter may be opened on the widget only while it handles a paint event, which is when
    // eventFilter calls this.
    QPainter(Canvas1).drawImage(0, 0, canvas);
}

void TheNewAboutWindow::Event_EnableMenuItems()
{
    // Goes through every menu bar, not just the application's own, and passes over a bar that has
    // no such item.
    for (MenuBar* bar : MenuBar::all()) {
        if (MenuItem* item = bar->find(MenuItemNames::FileClose))
            item->setEnabled(true);
    }
}

bool TheNewAboutWindow::_FileClose_Action()
{
    close();
    return true;
}

// A zero timer runs its function once control is back in the event loop. The function captures
// nothing and is tied to the application object, so it still works if this window has been
// destroyed by then.
void TheNewAboutWindow::Close()
{
    // Once this window has left the window list, the menus follow the new front window.
    QTimer::singleShot(0, Application::current(), [] { MenuHandlers::EnableMenuItems(); });
}
