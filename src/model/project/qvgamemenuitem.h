#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// One item of the running game's own menu, as the project keeps it. The
// player makes its menu items from these.
class QVGameMenuItem
{
public:
    QString Text;
    // The keyboard shortcut key as text; empty for none.
    QString CommandKey;
    QByteArray script;
    // Set by the compiler; 0 for none.
    uint32_t compiledScript = 0;
};

using QVGameMenuItemPtr = std::shared_ptr<QVGameMenuItem>;
