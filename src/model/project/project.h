#pragma once

#include "framework/files/folderitem.h"
#include "model/project/gamesettings.h"
#include "model/project/onebasedlist.h"
#include "model/project/qvcard.h"
#include "model/project/qvgamemenuitem.h"
#include "model/project/qvmethod.h"
#include "model/project/qvsound.h"
#include "model/project/qvsprite.h"

#include <QByteArray>
#include <QColor>
#include <memory>
#include <vector>

// The data of one open project. Cards, sounds, sprites and methods are
// numbered from 1 (OneBasedList); global scripts by global event number
// 0 to 20; game menu items from 0. The objects are shared by reference with
// the running game.
class Project
{
public:
    static constexpr int GlobalEventCount = 21;

    Project();

    OneBasedList<QVCardPtr> Cards;
    OneBasedList<QVSoundPtr> Sounds;
    OneBasedList<QVSpritePtr> Sprites;
    GameSettings Settings;
    std::vector<QByteArray> GlobalScripts;
    OneBasedList<QVMethodPtr> Methods;
    std::vector<QVGameMenuItemPtr> GameMenuItems;

    // The project file; none while untitled.
    FolderItem MyDocument;

    // What a card added to the project starts with; not saved.
    int32_t DefaultNumButtons = 0;
    bool DefaultFramePict = false;
    bool DefaultFrameText = false;
    QColor DefaultCardBGColor = QColor(0, 0, 0);
    bool DefaultWidePic = false;
    bool DefaultWideText = false;
};

using ProjectPtr = std::shared_ptr<Project>;
