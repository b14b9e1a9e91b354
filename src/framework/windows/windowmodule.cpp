/*
 * Turns a window's place into a comma-joined string and back, centres windows and sets their
 * document marks. GetWindowString and MoveWindowToString are two halves of a round trip: both work
 * on the content area without the frame, so the string from one fits the other. MoveWindowToString
 * makes all its checks before it touches the window.
 */
#include "framework/windows/windowmodule.h"

#include "framework/graphics/iconservices.h"
#include "framework/core/numbers.h"
#include "framework/core/platform.h"
#include "framework/core/textvalue.h"

#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace {
constexpr int minimumEdge = 32;

bool resizable(const QWidget* window)
{
    // setFixedSize leaves the smallest and largest sizes equal, which marks a fixed window.
    return window->minimumSize() != window->maximumSize();
}

// The screens' areas on the desktop; the main screen alone when its size is
// set for a test.
QList<QRect> screenAreas()
{
    if (const auto& size = Platform::overrides().mainScreenSize)
        return {QRect(QPoint(0, 0), *size)};
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->geometry();
    return areas;
}

bool onSomeScreen(const QRect& area)
{
    const QList<QRect> screens = screenAreas();
    // With no screen known there is nothing to test against, so the position passes.
    if (screens.isEmpty())
        return true;
    for (const QRect& screen : screens) {
        if (screen.intersects(area))
            return true;
    }
    return false;
}
}

std::array<qint32, 4> WindowModule::PositionFields(const QString& position)
{
    std::array<qint32, 4> fields{0, 0, 0, 0};
    const QStringList parts = position.split(u',');
    // Fields past the fourth are ignored and missing ones keep their 0: "20,64" gives 20, 64, 0,
    // 0, which MoveWindowToString refuses for its width.
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        fields[i] = Numbers::toInt32(TextValue::Val(parts[i]));
    return fields;
}

QString WindowModule::PositionString(qint32 left, qint32 top, qint32 width, qint32 height)
{
    return QStringLiteral("%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height);
}

QString WindowModule::GetWindowString(const QWidget* window)
{
    const QRect area = window->geometry();
    return PositionString(area.x(), area.y(), area.width(), area.height());
}

bool WindowModule::MoveWindowToString(QWidget* window, const QString& position)
{
    const auto [left, top, width, height] = PositionFields(position);
    if (width < minimumEdge || height < minimumEdge)
        return false;
    const QSize screen = Platform::mainScreenSize();
    // A negative left or top passes here, as another screen may lie left of or above the main one;
    // onSomeScreen decides.
    if (screen.width() < left || screen.height() < top)
        return false;
    const QSize size = resizable(window) ? QSize(width, height) : window->size();
    const QRect area(QPoint(left, top), size);
    if (!onSomeScreen(area))
        return false;
    window->setGeometry(area);
    return true;
}

QSize WindowModule::OwnSize(QWidget* window)
{
    // What showing the window would do first: its layout sets its size, and
    // a window that nobody sized takes its size hint.
    if (QLayout* layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
        // adjustSize marks the window as sized. Clearing the mark lets a later call or the first
        // show take the size hint afresh.
        window->setAttribute(Qt::WA_Resized, false);
    }
    return window->size();
}

void WindowModule::Center(QWidget* window)
{
    const QSize screen = Platform::mainScreenSize();
    const QSize size = OwnSize(window);
    // A window larger than the screen overhangs both sides alike: 1100 wide on 1024 gives 512 -
    // 550 = -38.
    const qint32 top = Numbers::toInt32(screen.height() / 2.0 - size.height() / 2.0);
    const qint32 left = Numbers::toInt32(screen.width() / 2.0 - size.width() / 2.0);
    // setGeometry also marks the window as moved, so WindowPlacement::placeUnmoved leaves it here
    // when it shows.
    window->setGeometry(QRect(QPoint(left, top), size));
}

void WindowModule::SetupModifiedBit(QWidget* window, bool modified)
{
    window->setWindowModified(modified);
}

void WindowModule::SetupProxyIcon(QWidget* window, const QString& creator, const QString& type)
{
    const QIcon icon = IconServices::Icon(IconServices::GetIconRef(creator, type));
    if (!icon.isNull())
        window->setWindowIcon(icon);
}
