#pragma once

#include <QString>
#include <QtGlobal>

// The card editor's settings: the author's preferences that its windows use
// and where the four floating palettes were (window position strings) and
// whether each is open. The shell owns them, keeps them in the preferences
// file and hands them to the windows it makes.
struct EditorSettings {
    // Cards of a new project.
    qint32 DefaultCards = 0;
    // Filter and tint windows large enough for the whole card picture.
    bool filterFull = false;
    // The variables viewer opens with every run.
    bool showvars = false;

    QString ToolbarPos;
    QString InfoPos;
    QString MediaPos;
    QString PropPos;
    bool toolsopen = false;
    bool infoopen = false;
    bool mediaopen = false;
    bool propertiesopen = false;
};
