/*
 * Writes and reads the settings block as a plain run of fields without tags, so the order of the
 * calls is the format and a writer must match its reader. ExportGlobals produces both forms;
 * ImportGlobals reads the project form and ImportCompiled the compiled one. A project block may
 * stop early at certain points, while a compiled block must be used up exactly.
 */
#include "model/project/gamesettings.h"

#include "framework/files/binarystream.h"
#include "framework/core/runtimeexception.h"
#include "model/project/conversionmethods.h"
#include "model/text/macroman.h"

namespace {

constexpr uint8_t kFileVersion = 4;

void writeFlag(BinaryStream& stream, bool flag)
{
    stream.Write(ConversionMethods::BooleanTo1(flag));
}

bool readFlag(BinaryStream& stream)
{
    // A byte other than the character '1', even a binary 1, reads as false.
    return stream.ReadUInt8() == '1';
}

} // namespace

QByteArray GameSettings::ExportGlobals(bool compiled, const QString& gameName) const
{
    BinaryStream stream;
    stream.Write(ConversionMethods::ShortToString(numcards));
    if (compiled) {
        stream.WritePString(gameName.toUtf8());
    } else {
        bool ok = false;
        const QByteArray creator = MacRoman::fromUnicode(CreatorCode, &ok);
        // The reader takes exactly four bytes here, so a shorter or longer code would shift the
        // fields after it.
        if (!ok || creator.size() != 4)
            throw RuntimeException(QStringLiteral("The creator code is not four MacRoman characters."));
        stream.Write(creator);
        stream.WriteUInt8(uint8_t(Ver1));
        stream.WriteUInt8(uint8_t(Ver2));
        stream.WriteUInt8(uint8_t(Ver3));
        stream.WritePString(VerText.toUtf8());
    }
    writeFlag(stream, HideDesk);
    writeFlag(stream, Centered);
    writeFlag(stream, Fullscreen);
    stream.WritePString(AboutTXT.toUtf8());
    stream.WriteUInt8(uint8_t(WindowSize));
    stream.Write(ConversionMethods::ShortToString(begincard));
    // The constant is written, not FileVersion, so a block read as version 2 is saved as version
    // 4.
    if (!compiled)
        stream.WriteUInt8(kFileVersion);
    writeFlag(stream, HasNewMenu);
    writeFlag(stream, HasOpenSaveMenus);
    writeFlag(stream, HasGameMenu);
    stream.WritePString(GameMenuName.toUtf8());
    writeFlag(stream, hidetitlebar);
    writeFlag(stream, hidemenubar);
    return stream.data();
}

bool GameSettings::ImportGlobals(const QByteArray& bytes, bool* windowSizeDamaged)
{
    if (windowSizeDamaged)
        *windowSizeDamaged = false;
    // Defaults for the fields that a shorter block may lack; they must be set before the early
    // returns below.
    WindowSize = 1;
    begincard = 1;
    HasNewMenu = true;
    HasOpenSaveMenus = true;
    HasGameMenu = false;
    GameMenuName = QStringLiteral("Game");
    hidetitlebar = false;
    hidemenubar = false;

    BinaryStream stream(bytes);
    numcards = stream.ReadUInt16();
    CreatorCode = MacRoman::toUnicode(stream.Read(4));
    Ver1 = stream.ReadUInt8();
    Ver2 = stream.ReadUInt8();
    Ver3 = stream.ReadUInt8();
    VerText = QString::fromUtf8(stream.ReadPString());
    HideDesk = readFlag(stream);
    Centered = readFlag(stream);
    Fullscreen = readFlag(stream);
    AboutTXT = QString::fromUtf8(stream.ReadPString());
    if (stream.failed())
        return false;
    // A block may end after the about text, and then the defaults stand.
    if ((stream.remaining() == 0))
        return true;

    WindowSize = stream.ReadUInt8();
    // A bad code also ends the reading: 200 gives WindowSize 1 and leaves begincard at 1.
    if (WindowSize >= 10) {
        if (windowSizeDamaged)
            *windowSizeDamaged = true;
        WindowSize = 1;
        return true;
    }
    if ((stream.remaining() == 0))
        return true;

    begincard = stream.ReadUInt16();
    FileVersion = stream.ReadUInt8();
    if (stream.failed())
        return false;
    // Up to version 2 the menu fields are not read, and bytes after the version are ignored.
    if (FileVersion <= 2)
        return true;

    HasNewMenu = readFlag(stream);
    HasOpenSaveMenus = readFlag(stream);
    HasGameMenu = readFlag(stream);
    GameMenuName = QString::fromUtf8(stream.ReadPString());
    if (stream.failed())
        return false;
    // The two bar flags may be absent even when the menu fields are there.
    if ((stream.remaining() == 0))
        return true;
    hidetitlebar = readFlag(stream);
    hidemenubar = readFlag(stream);
    return !stream.failed();
}

bool GameSettings::ImportCompiled(const QByteArray& bytes, QString* gameName)
{
    BinaryStream stream(bytes);
    numcards = stream.ReadUInt16();
    const QByteArray name = stream.ReadPString();
    HideDesk = readFlag(stream);
    Centered = readFlag(stream);
    Fullscreen = readFlag(stream);
    AboutTXT = QString::fromUtf8(stream.ReadPString());
    WindowSize = stream.ReadUInt8();
    begincard = stream.ReadUInt16();
    HasNewMenu = readFlag(stream);
    HasOpenSaveMenus = readFlag(stream);
    HasGameMenu = readFlag(stream);
    GameMenuName = QString::fromUtf8(stream.ReadPString());
    hidetitlebar = readFlag(stream);
    hidemenubar = readFlag(stream);
    FileVersion = 0;
    if (gameName)
        *gameName = QString::fromUtf8(name);
    // Checked once at the end, so a false result leaves the settings and gameName already
    // overwritten.
    return !stream.failed() && stream.remaining() == 0 && WindowSize < 10;
}
