#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The scalar settings of a project, carried by the game settings block at
// the head of the project file.
class GameSettings
{
public:
    // 0 to 65535.
    int32_t numcards = 0;
    // Four MacRoman characters.
    QString CreatorCode;
    int32_t Ver1 = 0;
    int32_t Ver2 = 0;
    int32_t Ver3 = 0;
    QString VerText;
    bool HideDesk = false;
    bool Centered = false;
    bool Fullscreen = false;
    QString AboutTXT;
    // Window size code 0 to 9.
    int32_t WindowSize = 0;
    int32_t begincard = 0;
    bool HasNewMenu = false;
    bool HasOpenSaveMenus = false;
    bool HasGameMenu = false;
    QString GameMenuName;
    bool hidetitlebar = false;
    bool hidemenubar = false;

    // Version byte of the block last read; 0 when it had none. Never written.
    int32_t FileVersion = 0;

    // The block in its project form, or in its compiled form, which holds the
    // game's name instead of the creator code, versions and version text, and
    // no file version. The project form raises RuntimeException when the
    // creator code is not four MacRoman characters.
    QByteArray ExportGlobals(bool compiled = false, const QString& gameName = QString()) const;
    // Reads a project-form block. A window size code of 10 or more is taken
    // as 1 and sets windowSizeDamaged. Returns false when the block ends
    // inside a field or where it may not end.
    bool ImportGlobals(const QByteArray& bytes, bool* windowSizeDamaged = nullptr);
    // Reads a compiled-form block, the game's name into *gameName. Returns
    // false when the block is shorter or longer than its fields or its
    // window size code is 10 or more.
    bool ImportCompiled(const QByteArray& bytes, QString* gameName);
};
