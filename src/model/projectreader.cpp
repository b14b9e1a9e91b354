/*
 * Builds a Project by walking one BinaryStream from front to back: settings, global scripts,
 * sprites, sounds and cards, then methods and the game menu if bytes are left. The settings come
 * first because later sections depend on the file version and card count they carry. Each list
 * section checks its entry count against the bytes left, then reads entry by entry and stops at
 * the first failure, which is reported where it is found and passed up as false. Sprites and cards
 * draw on one shared picture budget, and scripts from several sections feed one converted flag.
 */
#include "model/projectreader.h"

#include "framework/binarystream.h"
#include "framework/dialogtools.h"
#include "framework/framework.h"
#include "model/conversionmethods.h"
#include "model/scriptconversion.h"

namespace {

constexpr int kCurrentVersion = 4;

// A u32 length and that many bytes; sets the stream's failure when fewer remain.
QByteArray readLong(BinaryStream& stream)
{
    return stream.Read(stream.ReadUInt32());
}

bool isQuickTimeData(const QByteArray& data)
{
    // The literal is split because "f" is a hex digit: written together, the escape would run on
    // into "ftypqt". QByteArrayLiteral takes its size from the array, so the leading zero bytes
    // count and all ten bytes must match.
    return data.startsWith(QByteArrayLiteral("\x00\x00\x00\x20" "ftypqt"));
}

} // namespace

ProjectPtr ProjectReader::read(const QByteArray& bytes)
{
    // Reset here so that a reader used again does not carry over the flag or the budget spent on
    // an earlier file.
    converted_ = false;
    pictures_ = PictureBudget();
    auto project = std::make_shared<Project>();
    BinaryStream stream(bytes);

    if (!readSettings(stream, *project))
        return nullptr;
    const int version = project->Settings.FileVersion;
    if (version > kCurrentVersion) {
        DialogTools::FatalVerbose(QStringLiteral("This project is too new for this version of Viririv to open."),
                                  QStringLiteral("Please obtain an updated version and try again."));
        return nullptr;
    }
    if (version < kCurrentVersion) {
        const QString cancel = QStringLiteral("Cancel Open");
        // The answer is compared with the text of the cancel button, so both must come from the
        // same string. Any other answer goes on with the read.
        const QString answer = DialogTools::QuickMessageDialog(
            1,
            QStringLiteral("If you continue to open this project, any card text style information will be "
                           "discarded."),
            QStringLiteral("Due to a bug on Intel Macs, the pre-2.0 card text style information can not be "
                           "processed into the new, modern format. The only way to preserve this information is "
                           "to open Viririv using Rosetta (in the Get Info window), open the project, save the "
                           "project, quit, then load Viririv normally."),
            QStringLiteral("Discard Styles"), cancel, QString(), false);
        if (answer == cancel)
            return nullptr;
    }

    // The chain runs left to right and stops at the first failure, so the order of these calls is
    // the order of the sections in the file.
    if (!readGlobalScripts(stream, *project) || !readSprites(stream, *project) || !readSounds(stream, *project)
        || !readCards(stream, *project))
        return nullptr;
    // Methods and the game menu are optional: a file that ends right after its cards, or right
    // after its methods, still opens.
    if (stream.remaining() > 0 && !readMethods(stream, *project))
        return nullptr;
    if (stream.remaining() > 0 && !readGameMenu(stream, *project))
        return nullptr;
    return project;
}

bool ProjectReader::readSettings(BinaryStream& stream, Project& project)
{
    const QByteArray block = stream.Read(stream.ReadUInt16());
    // Checked before the import, so that a cut-off block is never taken for settings.
    if (stream.failed())
        return damaged(QStringLiteral("The file ends inside its settings."));
    if (!project.Settings.ImportGlobals(block))
        return damaged(QStringLiteral("Its settings end inside a field."));
    return true;
}

bool ProjectReader::readGlobalScripts(BinaryStream& stream, Project& project)
{
    // The byte holds one less than the number of scripts: 0 means 1 script, 20 means 21 and 255
    // means 256. The 4 below is the length field, which even an empty script has.
    const int count = stream.ReadUInt8() + 1;
    if (!fits(stream, count, 4, QStringLiteral("global scripts")))
        return false;
    project.GlobalScripts.clear();
    project.GlobalScripts.reserve(size_t(std::max(count, int(Project::GlobalEventCount))));
    for (int i = 0; i < count; ++i) {
        const QByteArray script = readLong(stream);
        if (stream.failed())
            return damaged(QStringLiteral("The file ends inside global script %1.").arg(i));
        project.GlobalScripts.push_back(fixed(script));
        Framework::yield();
    }
    // A file with fewer scripts is filled up with empty ones, so the list has at least
    // GlobalEventCount entries. Scripts beyond that number are kept.
    project.GlobalScripts.resize(std::max(project.GlobalScripts.size(), size_t(Project::GlobalEventCount)));
    return true;
}

bool ProjectReader::readSprites(BinaryStream& stream, Project& project)
{
    // Files up to version 3 have no scrambled byte. Reading one there would shift every field
    // after it.
    const bool hasScrambled = project.Settings.FileVersion > 3;
    const int count = stream.ReadUInt16();
    // The smallest sprite is an empty name's length byte, the flag if present, and two 32-bit
    // lengths: 10 bytes with the flag, 9 without. So 100 sprites of version 4 need at least 1000
    // bytes.
    if (!fits(stream, count, 1 + (hasScrambled ? 1 : 0) + 4 + 4, QStringLiteral("sprites")))
        return false;
    project.Sprites.reserve(count);
    for (int i = 1; i <= count; ++i) {
        auto sprite = std::make_shared<QVSprite>();
        sprite->Name = stream.ReadPString();
        if (hasScrambled)
            sprite->scrambled = stream.ReadBoolean();
        const QByteArray picture = readLong(stream);
        const QByteArray mask = readLong(stream);
        if (stream.failed())
            return damaged(QStringLiteral("The file ends inside sprite %1.").arg(i));
        QString error;
        sprite->MyPicture = ConversionMethods::StringToPicture(picture, &error, &pictures_);
        // An empty field means the sprite has no picture, which is allowed. Only bytes that yield
        // no picture count as damage; the same goes for the mask.
        if (!picture.isEmpty() && !sprite->MyPicture)
            return damaged(QStringLiteral("The picture of sprite %1 cannot be read (%2).").arg(i).arg(error));
        sprite->MyMask = ConversionMethods::StringToPicture(mask, &error, &pictures_);
        if (!mask.isEmpty() && !sprite->MyMask)
            return damaged(QStringLiteral("The mask of sprite %1 cannot be read (%2).").arg(i).arg(error));
        // Must follow both conversions, because the bytes are remembered together with the picture
        // and mask made from them.
        sprite->rememberRawData(picture, mask);
        project.Sprites.append(std::move(sprite));
        Framework::yield();
    }
    return true;
}

bool ProjectReader::readSounds(BinaryStream& stream, Project& project)
{
    const int count = stream.ReadUInt16();
    if (!fits(stream, count, 1 + 4, QStringLiteral("sounds")))
        return false;
    project.Sounds.reserve(count);
    for (int i = 1; i <= count; ++i) {
        auto sound = std::make_shared<QVSound>();
        sound->name = stream.ReadPString();
        sound->data = readLong(stream);
        if (stream.failed())
            return damaged(QStringLiteral("The file ends inside sound %1.").arg(i));
        // The file stores no kind for a sound, so it is told from the first bytes of the data.
        sound->isQuickTimeSound = isQuickTimeData(sound->data);
        project.Sounds.append(std::move(sound));
        Framework::yield();
    }
    return true;
}

bool ProjectReader::readCards(BinaryStream& stream, Project& project)
{
    // The number of cards comes from the settings block; this section has no count of its own.
    const int count = project.Settings.numcards;
    if (!fits(stream, count, 4, QStringLiteral("cards")))
        return false;
    project.Cards.reserve(count);
    for (int i = 1; i <= count; ++i) {
        // Each record is cut out by its length first, so a damaged card cannot read on into the
        // next one.
        const QByteArray record = readLong(stream);
        if (stream.failed())
            return damaged(QStringLiteral("The file ends inside card %1.").arg(i));
        auto card = std::make_shared<QVCard>();
        QString problem;
        if (!card->ImportFromString(record, project.Settings.FileVersion, &problem, &pictures_))
            return damaged(QStringLiteral("Card %1 is damaged: %2.").arg(i).arg(problem));
        // The flag is only raised here, so a later card without old syntax does not clear what an
        // earlier one found.
        if (card->FixMyScripts())
            converted_ = true;
        project.Cards.append(std::move(card));
        Framework::yield();
    }
    return true;
}

bool ProjectReader::readMethods(BinaryStream& stream, Project& project)
{
    const int count = stream.ReadUInt16();
    // The smallest method takes 7 bytes: two empty strings, the return type and the length of an
    // empty script.
    if (!fits(stream, count, 1 + 1 + 1 + 4, QStringLiteral("methods")))
        return false;
    project.Methods.reserve(count);
    for (int i = 1; i <= count; ++i) {
        auto method = std::make_shared<QVMethod>();
        method->Name = stream.ReadPString();
        method->Parameters = stream.ReadPString();
        method->ReturnType = stream.ReadUInt8();
        const QByteArray script = readLong(stream);
        if (stream.failed())
            return damaged(QStringLiteral("The file ends inside method %1.").arg(i));
        method->Script = fixed(script);
        project.Methods.append(std::move(method));
        Framework::yield();
    }
    return true;
}

bool ProjectReader::readGameMenu(BinaryStream& stream, Project& project)
{
    const int count = stream.ReadUInt8();
    if (!fits(stream, count, 1 + 1 + 4, QStringLiteral("game menu items")))
        return false;
    project.GameMenuItems.reserve(size_t(count));
    for (int i = 1; i <= count; ++i) {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromUtf8(stream.ReadPString());
        item->CommandKey = QString::fromUtf8(stream.ReadPString());
        const QByteArray script = readLong(stream);
        if (stream.failed())
            return damaged(QStringLiteral("The file ends inside game menu item %1.").arg(i));
        item->script = fixed(script);
        project.GameMenuItems.push_back(std::move(item));
        Framework::yield();
    }
    return true;
}

QByteArray ProjectReader::fixed(const QByteArray& script)
{
    return ScriptConversion::FixOldCommands(script, converted_);
}

bool ProjectReader::damaged(const QString& detail)
{
    DialogTools::FatalVerbose(QStringLiteral("File corruption has been encountered while reading the project."),
                              detail + QStringLiteral(" The project was not opened."));
    return false;
}

bool ProjectReader::fits(const BinaryStream& stream, qint64 count, qint64 entrySize, const QString& what)
{
    // The count was itself just read from the stream, so it means nothing if that read failed.
    if (stream.failed())
        return damaged(QStringLiteral("The file ends before its %1.").arg(what));
    // This is a lower bound: 300 sounds of at least 5 bytes need 1500, so 1200 bytes left are
    // refused before anything is reserved. Passing does not prove the entries whole, which is why
    // the loops still check each one.
    if (count * entrySize <= stream.remaining())
        return true;
    return damaged(QStringLiteral("The file is too short to hold its %1 %2.").arg(count).arg(what));
}
