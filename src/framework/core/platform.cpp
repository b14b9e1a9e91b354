#include "framework/core/platform.h"

#include "framework/graphics/fontmapper.h"

#include <QGuiApplication>
#include <QMediaPlayer>
#include <QScreen>

Platform::Overrides& Platform::overrides()
{
    static Overrides values;
    return values;
}

QSize Platform::mainScreenSize()
{
    if (overrides().mainScreenSize)
        return *overrides().mainScreenSize;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return {};
    return screens.first()->geometry().size();
}

QStringList Platform::installedFonts()
{
    if (overrides().installedFonts)
        return *overrides().installedFonts;
    return FontMapper::families();
}

bool Platform::multimediaAvailable()
{
    if (overrides().multimediaAvailable)
        return *overrides().multimediaAvailable;
    static const bool available = QMediaPlayer().isAvailable();
    return available;
}

Qt::KeyboardModifiers Platform::keyboardModifiers()
{
    if (overrides().keyboardModifiers)
        return *overrides().keyboardModifiers;
    return QGuiApplication::queryKeyboardModifiers();
}
