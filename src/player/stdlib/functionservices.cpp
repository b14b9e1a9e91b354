/*
 * Answers what scripts ask about the machine. Each query looks at the shared overrides first and
 * turns to Qt or a fixed value only where none is set, so an override takes effect at the next
 * call.
 */
#include "player/stdlib/functionservices.h"

#include "framework/files/folderitem.h"

#include <QDir>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

FunctionServices::Overrides& FunctionServices::overrides()
{
    // Built at the first call and shared by all callers until the program ends.
    static Overrides values;
    return values;
}

double FunctionServices::Rnd()
{
    if (overrides().random)
        return overrides().random();
    return QRandomGenerator::global()->generateDouble();
}

int FunctionServices::ScreenCount()
{
    if (overrides().screenDepths)
        return static_cast<int>(overrides().screenDepths->size());
    return static_cast<int>(QGuiApplication::screens().size());
}

std::optional<int> FunctionServices::ScreenDepth(int index)
{
    if (overrides().screenDepths) {
        const QList<int>& depths = *overrides().screenDepths;
        // The valid indexes are 0 to ScreenCount() - 1, since both functions read the same list.
        if (index < 0 || index >= depths.size())
            return std::nullopt;
        return depths[index];
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size())
        return std::nullopt;
    return screens[index]->depth();
}

bool FunctionServices::MouseDown()
{
    if (overrides().mouseDown)
        return *overrides().mouseDown;
    // Qt updates this state as it handles events, so a loop that handles none keeps seeing the
    // same answer.
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

QDateTime FunctionServices::Now()
{
    if (overrides().now)
        return *overrides().now;
    return QDateTime::currentDateTime();
}

QString FunctionServices::SystemFolder()
{
    if (overrides().systemFolder)
        return *overrides().systemFolder;
    return QStringLiteral("/usr/");
}

QString FunctionServices::PreferencesFolder()
{
    if (overrides().preferencesFolder)
        return *overrides().preferencesFolder;
    // Games get a folder of their own inside the user's configuration folder:
    // the rest of it holds files that other programs run (autostart entries,
    // user services), which a game must not reach.
    const QString path = FolderItem::PreferencesFolder().Child(QStringLiteral("Viririv Games")).path();
    QDir().mkpath(path);
    // Ends in a separator, as SystemFolder's fixed value does, so a file name can be appended
    // directly.
    return path.endsWith(QDir::separator()) ? path : path + QDir::separator();
}
