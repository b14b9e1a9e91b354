#pragma once

#include <QSize>
#include <QString>
#include <array>

class QWidget;

// Window services shared by the editor's windows: window position strings,
// centring, and the document marks of a window.
//
// A window position string is the window's left, top, width and height in
// decimal, joined by ",": "20,64,180,420". Left and top are those of the
// window's content area on the desktop.
class WindowModule {
public:
    static QString GetWindowString(const QWidget* window);
    // Places the window at the position and returns true, or refuses (leaving
    // the window untouched) and returns false: width or height below 32, left
    // or top beyond the main screen, or no part of the window on any screen.
    // A window of fixed size keeps its size.
    static bool MoveWindowToString(QWidget* window, const QString& position);
    // Centres the window, at its own size, on the main screen.
    static void Center(QWidget* window);
    // The size the window shows with, also before it was first shown: the
    // one its layout gives it, or for a window nobody sized, its size hint.
    static QSize OwnSize(QWidget* window);

    // The unsaved-document mark (shown where the title holds "[*]").
    static void SetupModifiedBit(QWidget* window, bool modified);
    // The document icon for a four-character creator and file type, shown as
    // the window's icon.
    static void SetupProxyIcon(QWidget* window, const QString& creator, const QString& type);

    // The four numbers of a position string; a missing or non-numeric field is 0.
    static std::array<qint32, 4> PositionFields(const QString& position);
    static QString PositionString(qint32 left, qint32 top, qint32 width, qint32 height);
};
