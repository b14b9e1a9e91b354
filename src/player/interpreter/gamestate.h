#pragma once

#include "player/interpreter/runlocation.h"

#include "model/project/qvsprite.h"
#include "player/stdlib/drawimagefiles.h"
#include "player/net/gamenetwork.h"
#include "player/stdlib/scriptfiles.h"
#include "script/tables/scriptvariables.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// The state of a running game that the game window and the script interpreter
// share: whether the run goes on, where the running script stands, and what
// the window's events leave for scripts to read. Plain data, no widgets.
class GameState
{
public:
    static constexpr int32_t SpriteLimit = 1000;

    GameState();

    // True while a game runs; cleared by an error report and the end of a run.
    bool Running = false;

    // Where the running script stands.
    RunLocation ScriptLocation;
    int32_t CurrentLineNumber = 0;
    RunLocation DeathLoc;
    bool StopFOR = false;

    // The values of the game's variables and arrays.
    ScriptVariables Variables;
    // True while the variables viewer is open.
    bool VarWinOpen = false;

    // What the master timer runs.
    uint32_t TimerScript = 0;
    RunLocation TimerLoc;

    // Card and event state read by scripts.
    int32_t card = 0;
    int32_t RecentCard = 0;
    int32_t ClickNum = 0;
    QByteArray KeyDownKey;
    QByteArray InputInput;
    int32_t PromptCancelled = 0;
    int32_t SocketID = 0;
    int32_t SocketError = 0;
    QByteArray SocketCmdID;
    QByteArray SocketCmdDATA;

    // Live sprites by sprite number 1 to SpriteLimit; an empty element is free.
    std::vector<QVSpritePtr> GameSprites;
    int32_t HighestSprite = 0;
    // What the prepared pictures and textures of the live sprites may take
    // together (QVSprite::PreparedBytes).
    static constexpr int64_t SpriteByteBudget = 256LL << 20;
    int64_t SpriteBytes = SpriteByteBudget;
    // The bytes left to a preparation of `sprite`: the budget less what the
    // other live sprites hold.
    int64_t SpriteRoom(const QVSprite& sprite) const;

    // Script files and sockets: the run's open files (FILEOUT, FILEIN), its
    // game sockets and listening groups. Closing the game window closes them
    // (GameNetwork::CloseAll, ScriptFiles::CloseAll).
    ScriptFiles Files;
    GameNetwork Network{*this};

    // Drawing statements: the picture files that DRAWIMAGE has read.
    DrawImageFiles ImageFiles;

    // Ending a run: counts the runs ended on this state. Every script frame of
    // a run stops once it has changed, even when a new run sets Running again.
    uint32_t RunGeneration = 0;
};
