/*
 * Builds a small fixed-size palette of captions and value labels and remembers where it stood. The
 * constructor only lays out the controls; Open restores the saved place or falls back to
 * DefaultPos, and Close writes the place back. Both also keep the open flag in the shared editor
 * settings, which must therefore outlive this window.
 */
#include "editor/palettes/information.h"

#include "editor/document/carddocument.h"
#include "editor/document/editorsettings.h"
#include "framework/windows/menubar.h"
#include "framework/core/platform.h"
#include "framework/windows/windowmodule.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>

namespace {
// The new label belongs to its parent, which deletes it. Vertical centring is added to whatever
// horizontal alignment is passed. A null name leaves the object name unset, as for the fixed
// captions.
QLabel* label(QWidget* parent, const QRect& frame, const QString& text, const char* name,
              Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* field = new QLabel(text, parent);
    field->setGeometry(frame);
    field->setAlignment(alignment | Qt::AlignVCenter);
    QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    small.setPixelSize(11);
    field->setFont(small);
    if (name)
        field->setObjectName(QString::fromLatin1(name));
    return field;
}
}

Information::Information(CardDocument& document)
    : Window(FrameKind::FloatingPalette), document_(&document), settings_(document.settings())
{
    setWindowTitle(QStringLiteral("Picture"));
    // No menu bar of its own: the menus' command keys work here too.
    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    setFixedSize(210, 55);
    // No close box: the palette goes when the card editor window closes the others.
    setWindowFlag(Qt::WindowCloseButtonHint, false);

    PlainText[0] = label(this, QRect(13, 10, 49, 14), QStringLiteral("Mouse X:"), nullptr, Qt::AlignRight);
    PlainText[1] = label(this, QRect(13, 31, 49, 14), QStringLiteral("Mouse Y:"), nullptr, Qt::AlignRight);
    PlainText[2] = label(this, QRect(115, 10, 47, 14), QStringLiteral("Width:"), nullptr, Qt::AlignRight);
    PlainText[3] = label(this, QRect(115, 31, 47, 14), QStringLiteral("Height:"), nullptr, Qt::AlignRight);
    MX = label(this, QRect(72, 10, 20, 14), QStringLiteral("n/a"), "MX");
    MY = label(this, QRect(72, 31, 20, 14), QStringLiteral("n/a"), "MY");
    PW = label(this, QRect(172, 10, 28, 14), QStringLiteral("0"), "PW");
    PH = label(this, QRect(172, 31, 20, 14), QStringLiteral("0"), "PH");

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(102, 8, 4, 39);
}

void Information::Open()
{
    // The flag is set first, then the stored position is tried; DefaultPos serves when that string
    // cannot be applied.
    settings_.infoopen = true;
    if (!WindowModule::MoveWindowToString(this, settings_.InfoPos))
        DefaultPos();
}

void Information::Close()
{
    settings_.infoopen = false;
    // Read while the window still has its geometry, so the next Open can put it back in the same
    // place.
    settings_.InfoPos = WindowModule::GetWindowString(this);
}

void Information::DefaultPos()
{
    const QSize screen = Platform::mainScreenSize();
    // On a 1024 x 768 screen the palette goes to the top right, at x = 1024 - 210 - 6 = 808 and y
    // = 45. Screens of height 624 or less take the path below.
    if (screen.height() > 624) {
        setGeometry(QRect(QPoint(screen.width() - width() - 6, 45), size()));
        return;
    }
    const Window* editor = document_ ? document_->shower() : nullptr;
    // On low screens it sits 24 pixels below the editor window, at the left. The document may be
    // gone or have no window, and then the top is 45.
    const int top = editor ? editor->geometry().y() + editor->geometry().height() + 24 : 45;
    setGeometry(QRect(QPoint(6, top), size()));
}
