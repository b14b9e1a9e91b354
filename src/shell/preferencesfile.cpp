/*
 * Keeps the editor preferences between sessions as one short run of fields without names or
 * markers. Read() picks the path: no file gives defaults and a first file, an older file with a
 * resource fork goes through Migrate(), and the rest goes through readCurrentForm(). Because
 * nothing marks where a field starts, readCurrentForm() and Write() must handle the same fields in
 * the same order and widths. Refused values are collected in damaged_, so one note at the end
 * covers them all.
 */
#include "shell/preferencesfile.h"

#include "framework/files/binarystream.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/numbers.h"
#include "framework/core/platform.h"
#include "framework/files/regularfile.h"
#include "framework/files/resourcemap.h"
#include "framework/core/textvalue.h"
#include "framework/windows/windowmodule.h"
#include "model/text/macroman.h"
#include "shell/app.h"
#include "shell/editorpreferences.h"

#include <QFile>
#include <QRect>
#include <algorithm>
#include <array>
#include <optional>

namespace {
const QString fileName = QStringLiteral("Viririv Preferences");
constexpr quint8 currentVersion = 1;
constexpr qsizetype paletteBytes = 8;
// The largest count that the single length byte before the font name can hold.
constexpr qsizetype fontNameBytes = 255;
// The longest current form: the fields and the longest font name.
constexpr qint64 largestFile = 49 + fontNameBytes;
constexpr qint32 smallestWindowEdge = 32;

std::array<QString*, 4> palettes(EditorSettings& settings)
{
    return {&settings.ToolbarPos, &settings.InfoPos, &settings.MediaPos, &settings.PropPos};
}

// Values beyond the range stop at its ends instead of wrapping round: 40000 is stored as 32767,
// not as a negative position.
qint16 signed16(qint32 value)
{
    return qint16(std::clamp<qint32>(value, -32768, 32767));
}

quint16 unsigned16(qint32 value)
{
    return quint16(std::clamp<qint32>(value, 0, 65535));
}

// Left, top, width, height of a window as signed, signed, unsigned, unsigned.
void writePlace(BinaryStream& out, const std::array<qint32, 4>& place)
{
    out.WriteInt16(signed16(place[0]));
    out.WriteInt16(signed16(place[1]));
    out.WriteUInt16(unsigned16(place[2]));
    out.WriteUInt16(unsigned16(place[3]));
}

// Each read moves the stream on, so the four must stay in the order writePlace() writes them.
std::array<qint32, 4> readPlace(BinaryStream& in)
{
    const qint32 left = in.ReadInt16();
    const qint32 top = in.ReadInt16();
    const qint32 width = in.ReadUInt16();
    const qint32 height = in.ReadUInt16();
    return {left, top, width, height};
}

// At most 255 bytes, never cutting a character in two.
QByteArray fontNameBytesOf(QString name)
{
    QByteArray bytes = name.toUtf8();
    // The limit counts UTF-8 bytes while the name is shortened by characters, so it is encoded
    // again after each cut. A name of 100 three-byte characters (300 bytes) loses 15 and ends at
    // 85, exactly 255 bytes. A trailing surrogate pair goes as a whole.
    while (bytes.size() > fontNameBytes) {
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
        bytes = name.toUtf8();
    }
    return bytes;
}

// Centres a 460 by 380 window by taking off half its size: on a 1440 by 900 screen it starts at
// 490, 260.
std::array<qint32, 4> defaultHelpPos()
{
    const QSize screen = Platform::mainScreenSize();
    return {screen.width() / 2 - 230, screen.height() / 2 - 190, 460, 380};
}

// The reference window's place as read: left and top bounded by the main
// screen. Nothing when the window would be too small to use or lie wholly
// off the screen.
std::optional<std::array<qint32, 4>> helpPosFrom(const std::array<qint32, 4>& stored)
{
    const QSize screen = Platform::mainScreenSize();
    // Only the right and bottom are bounded here: on a screen 1440 wide a stored left of 3000
    // becomes 1430, which keeps 10 pixels in view. A place too far left or above is left to the
    // intersection test below.
    const std::array<qint32, 4> place{std::min(stored[0], screen.width() - 10),
                                      std::min(stored[1], screen.height() - 10), stored[2], stored[3]};
    if (place[2] < smallestWindowEdge || place[3] < smallestWindowEdge)
        return std::nullopt;
    if (!QRect(QPoint(0, 0), screen).intersects(QRect(place[0], place[1], place[2], place[3])))
        return std::nullopt;
    return place;
}
}

PreferencesFile::PreferencesFile(FolderItem file, EditorPreferences& preferences, Services services)
    : file_(std::move(file)), prefs_(preferences), services_(std::move(services))
{
}

FolderItem PreferencesFile::location()
{
    return FolderItem::PreferencesFolder().Child(fileName);
}

PreferencesFile::Services PreferencesFile::appServices(App& app)
{
    return {[&app] { app.SetDefaults(); }, [&app](const QString& font) { return app.FontExists(font); }};
}

void PreferencesFile::read(App& app)
{
    PreferencesFile(location(), app.preferences(), appServices(app)).Read();
}

void PreferencesFile::write(App& app)
{
    PreferencesFile(location(), app.preferences(), appServices(app)).Write();
}

void PreferencesFile::Read()
{
    // Cleared first, so that a second Read() on the same object does not report the damage of the
    // first.
    damaged_ = false;
    if (!file_.Exists()) {
        services_.SetDefaults();
        Write();
        return;
    }
    // The old form keeps everything in the resource fork; a file in the
    // current form wins over whatever a stray companion holds.
    const QByteArray fork = isCurrentForm() ? QByteArray() : ResourceMap::forkOf(file_);
    // A fork that cannot be parsed still goes through Migrate(), with an empty map, so the old
    // file is replaced and each value looked up there takes its fallback.
    if (!fork.isEmpty()) {
        const std::optional<ResourceMap> resources = ResourceMap::parse(fork);
        damaged_ = !resources;
        Migrate(resources ? *resources : ResourceMap());
    } else {
        readCurrentForm();
    }
    // A file that is too new or cannot be opened has had its own message by now and leaves
    // damaged_ false, so the author is told once.
    if (damaged_)
        DialogTools::Note(QStringLiteral("The preferences file is damaged. Default values have been used for "
                                         "the settings that could not be read."));
}

bool PreferencesFile::isCurrentForm() const
{
    // An empty file has no first byte and does not count as the current form. Without a fork it
    // still reaches readCurrentForm(), which finds it damaged.
    QFile file;
    char version = 0;
    return RegularFile::openForReading(file, file_.path()) && file.getChar(&version)
           && quint8(version) <= currentVersion;
}

void PreferencesFile::readCurrentForm()
{
    QFile file;
    if (!RegularFile::openForReading(file, file_.path())) {
        // Defaults are set here too, because this return comes before the general call below. The
        // file itself is left as it is.
        services_.SetDefaults();
        DialogTools::Note(QStringLiteral("The preferences file could not be read and has been ignored."));
        return;
    }
    // The 49 in largestFile is 1 version byte, 32 for the palettes, 2 booleans, 2 for the cards, 8
    // for the reference window, 1 for the text size, 1 for the font length and 2 closing booleans.
    // With 255 bytes of font name that makes 304; bytes after them are not read.
    BinaryStream in(file.read(largestFile));
    // Every value starts at its default; the file replaces those it holds.
    services_.SetDefaults();
    // Asked before each field; a false answer ends the reading and keeps the defaults of all later
    // fields. A file of 20 bytes gives the version and two palettes (17 bytes), then stops at the
    // third, which needs 8 where 3 are left.
    const auto has = [&](qint64 bytes) {
        if (in.remaining() >= bytes)
            return true;
        damaged_ = true;
        return false;
    };
    if (!has(1))
        return;
    const quint8 version = in.ReadUInt8();
    if (version > currentVersion) {
        DialogTools::MsgBox(QStringLiteral("The preferences file is too new and has been ignored."));
        return;
    }
    for (QString* palette : palettes(prefs_.editor)) {
        if (!has(paletteBytes))
            return;
        const auto [left, top, width, height] = readPlace(in);
        *palette = WindowModule::PositionString(left, top, width, height);
    }
    if (!has(1))
        return;
    prefs_.editor.showvars = in.ReadBoolean();
    if (!has(1))
        return;
    prefs_.editor.filterFull = in.ReadBoolean();
    if (!has(2))
        return;
    if (const quint16 cards = in.ReadUInt16(); cards >= 1)
        prefs_.editor.DefaultCards = cards;
    else
        damaged_ = true;
    if (!has(paletteBytes))
        return;
    // The eight bytes are consumed even when the place is refused, so the fields after it are
    // still read from the right position.
    if (const auto helpPos = helpPosFrom(readPlace(in)))
        prefs_.scriptEditor.HelpPos = *helpPos;
    else
        damaged_ = true;
    if (!has(1))
        return;
    if (const quint8 size = in.ReadUInt8(); size >= 1)
        prefs_.scriptEditor.Scriptsize = size;
    else
        damaged_ = true;
    if (!has(1))
        return;
    const quint8 fontLength = in.ReadUInt8();
    if (!has(fontLength))
        return;
    if (const QByteArray font = in.Read(fontLength); !font.isEmpty())
        prefs_.scriptEditor.Scriptfont = QString::fromUtf8(font);
    else
        damaged_ = true;
    if (!has(1))
        return;
    prefs_.MultipleErrors = in.ReadBoolean();
    // A version 0 file ends here properly, so it is not marked as damaged and autosaverun keeps
    // its default.
    if (version < 1 || !has(1))
        return;
    prefs_.autosaverun = in.ReadBoolean();
}

void PreferencesFile::Migrate(const ResourceSource& resources)
{
    // A missing resource and an empty one both come out as an empty string, which the lines below
    // treat alike.
    const auto text = [&](const char* type, qint16 id) {
        const std::optional<QByteArray> data = resources.Resource(QByteArray(type), id);
        return data ? MacRoman::toUnicode(*data) : QString();
    };
    const auto number = [](const QString& value) { return Numbers::toInt32(TextValue::Val(value)); };
    const QString one = QStringLiteral("1");

    prefs_.editor.ToolbarPos = text("TOOL", 129);
    prefs_.editor.InfoPos = text("INFO", 128);
    prefs_.editor.MediaPos = text("MDIA", 128);
    prefs_.editor.PropPos = text("PROP", 128);
    const QString vars = text("VARS", 128);
    // Showing variables is on unless the resource says otherwise; the filter setting after it is
    // on only for an exact "1".
    prefs_.editor.showvars = vars.isEmpty() || vars == one;
    prefs_.editor.filterFull = text("FILT", 128) == one;

    const qint32 cards = number(text("CARD", 128));
    // Zero becomes 100 without counting as damage, while -3 or 70000 also become 100 but set
    // damaged_. The script size below follows the same pattern with 1 to 255 and the fallback 10.
    prefs_.editor.DefaultCards = cards >= 1 && cards <= 65535 ? cards : 100;
    damaged_ |= cards < 0 || cards > 65535;

    QString help = text("HELP", 128);
    // No stored place is not damage: the default is put in as text and takes the same route as a
    // stored one.
    if (help.isEmpty()) {
        const auto place = defaultHelpPos();
        help = WindowModule::PositionString(place[0], place[1], place[2], place[3]);
    }
    if (const auto helpPos = helpPosFrom(WindowModule::PositionFields(help))) {
        prefs_.scriptEditor.HelpPos = *helpPos;
    } else {
        prefs_.scriptEditor.HelpPos = defaultHelpPos();
        damaged_ = true;
    }

    const qint32 size = number(text("FONT", 128));
    prefs_.scriptEditor.Scriptsize = size >= 1 && size <= 255 ? size : 10;
    damaged_ |= size < 0 || size > 255;
    const QString font = text("FONT", 129);
    prefs_.scriptEditor.Scriptfont = !font.isEmpty() && services_.FontExists(font) ? font : QStringLiteral("Monaco");
    prefs_.MultipleErrors = text("ERRS", 128) == one;

    // Every value wanted from the resources is in prefs_ by now, which is what Write() stores in
    // the new file.
    ResourceMap::companionOf(file_).Delete();
    file_.Delete();
    Write();
}

bool PreferencesFile::Write()
{
    BinaryStream out;
    out.WriteUInt8(currentVersion);
    for (const QString* palette : palettes(prefs_.editor))
        writePlace(out, WindowModule::PositionFields(*palette));
    out.WriteBoolean(prefs_.editor.showvars);
    out.WriteBoolean(prefs_.editor.filterFull);
    // Clamped to the field's 16 bits. A 0 can be written, but readCurrentForm() refuses it and
    // uses the default.
    out.WriteUInt16(unsigned16(prefs_.editor.DefaultCards));
    writePlace(out, prefs_.scriptEditor.HelpPos);
    out.WriteUInt8(quint8(std::clamp<qint32>(prefs_.scriptEditor.Scriptsize, 0, 255)));
    out.WritePString(fontNameBytesOf(prefs_.scriptEditor.Scriptfont));
    out.WriteBoolean(prefs_.MultipleErrors);
    out.WriteBoolean(prefs_.autosaverun);

    file_.Parent().createFolder();
    // On failure the return comes before the companion is deleted, so a resource fork kept there
    // is not removed by a write that did not succeed.
    if (const Result<void> written = file_.writeAll(out.data()); !written) {
        DialogTools::CautionVerbose(QStringLiteral("The preferences could not be saved."), written.problem().message);
        return false;
    }
    // A file written anew has no resource fork.
    ResourceMap::companionOf(file_).Delete();
    file_.setMacTypeAndCreator(QStringLiteral("pref"), QStringLiteral("QVqv"));
    return true;
}
