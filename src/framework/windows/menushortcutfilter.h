#pragma once

#include <QObject>

// Refreshes the menu enabling just before a key that is some menu item's
// command key is matched, so a command key acts on the current state.
class MenuShortcutFilter : public QObject {
    Q_OBJECT
public:
    // Installs the one filter on the application (once).
    static void ensureInstalled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
