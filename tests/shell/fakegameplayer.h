#pragma once

#include "shell/run/gameplayer.h"

#include <QStringList>

// A running game whose global script of event n is number 100 + n and whose
// card script of event n is number 200 + n.
class FakeGamePlayer : public GamePlayer {
public:
    qint32 card(const GameWindow*) const override { return shownCard; }
    quint32 CardScript(const GameWindow*, qint32 event) const override { return 200 + quint32(event); }
    quint32 GlobalScript(const GameWindow*, qint32 event) const override { return 100 + quint32(event); }
    void ExecuteScript(GameWindow*, quint32 script, const QString& location) override
    {
        calls << QStringLiteral("ExecuteScript %1 %2").arg(script).arg(location);
    }
    void ShowDesktopShield(GameWindow*) override { calls << QStringLiteral("ShowDesktopShield"); }
    void ShowGameWindow(GameWindow*) override { calls << QStringLiteral("ShowGameWindow"); }
    void CloseUpGame(GameWindow*, bool restoreEditor) override { calls << QStringLiteral("CloseUpGame %1").arg(restoreEditor); }
    void AboutWindow(GameWindow*, const QString& text) override { calls << QStringLiteral("AboutWindow ") + text; }

    qint32 shownCard = 0;
    QStringList calls;
};
