/*
 * Builds a Project from the bytes of a project file by walking one stream from front to back, so
 * the sections must be read in file order. Each section gives readEntries a count, a smallest
 * entry size and a loader for one entry. Damage goes through damaged into result_.problem, and the
 * false it returns ends the read. The project grows in project_ and reaches result_ only after the
 * last section, so a refused file yields a problem and a null project.
 */
#include "model/files/projectreader.h"

#include "model/project/conversionmethods.h"
#include "model/project/scriptconversion.h"

namespace {

constexpr int kCurrentVersion = 4;

// A u32 length and that many bytes; sets the stream's failure when fewer remain.
QByteArray readLong(BinaryStream& stream)
{
    return stream.Read(stream.ReadUInt32());
}

bool isQuickTimeData(const QByteArray& data)
{
    // QByteArrayLiteral takes its size from the array, not from the first zero byte, so all ten
    // bytes are compared.
    return data.startsWith(QByteArrayLiteral("\x00\x00\x00\x20" "ftypqt"));
}

} // namespace

ProjectReader::ProjectReader(const QByteArray& bytes, std::function<void()> step)
    : stream_(bytes)
    , step_(std::move(step))
    , project_(std::make_shared<Project>())
{
}

bool ProjectReader::ReadSettings()
{
    // Set before anything can fail: the stream moves on here, and a second pass would take later
    // bytes for the settings.
    settingsRead_ = true;
    const QByteArray block = stream_.Read(stream_.ReadUInt16());
    if (stream_.failed())
        return damaged(QStringLiteral("The file ends inside its settings."));
    if (!project_->Settings.ImportGlobals(block, &result_.windowSizeDamaged))
        return damaged(QStringLiteral("Its settings end inside a field."));
    const int version = project_->Settings.FileVersion;
    // Version 5 is refused, 4 opens as it is, and 3 or lower opens with stylesDropped set.
    if (version > kCurrentVersion) {
        result_.problem = {QStringLiteral("This project is too new for this version of Viririv to open."),
                           QStringLiteral("Please obtain an updated version and try again.")};
        return false;
    }
    result_.stylesDropped = version < kCurrentVersion;
    return true;
}

const ProjectReadResult& ProjectReader::read()
{
    if (!settingsRead_ && !ReadSettings())
        return result_;
    // Catches a refusal from an earlier ReadSettings call, since the test above skips the settings
    // once they were tried.
    if (result_.problem.found())
        return result_;
    Project& project = *project_;
    if (!readGlobalScripts(project) || !readSprites(project) || !readSounds(project) || !readCards(project))
        return result_;
    // The methods and the game menu are optional: a file may end after its cards or after its
    // methods and still be whole.
    if (stream_.remaining() > 0 && !readMethods(project))
        return result_;
    if (stream_.remaining() > 0 && !readGameMenu(project))
        return result_;
    result_.project = project_;
    return result_;
}

bool ProjectReader::readGlobalScripts(Project& project)
{
    // The byte holds the count less one: 0 means one script, 255 means 256. A failed read of the
    // byte is noticed in readEntries.
    const int count = stream_.ReadUInt8() + 1;
    project.GlobalScripts.clear();
    project.GlobalScripts.reserve(size_t(std::max(count, int(Project::GlobalEventCount))));
    const bool read = readEntries(count, 4, QStringLiteral("global scripts"), [&](int i) {
        const QByteArray script = readLong(stream_);
        // Messages number global scripts from 0, while readEntries counts from 1.
        if (stream_.failed())
            return damaged(QStringLiteral("The file ends inside global script %1.").arg(i - 1));
        project.GlobalScripts.push_back(fixed(script));
        return true;
    });
    // Fills a shorter list up with empty scripts, so that every global event has an entry; further
    // scripts are kept.
    project.GlobalScripts.resize(std::max(project.GlobalScripts.size(), size_t(Project::GlobalEventCount)));
    return read;
}

bool ProjectReader::readSprites(Project& project)
{
    const bool hasScrambled = project.Settings.FileVersion > 3;
    const int count = stream_.ReadUInt16();
    // The smallest sprite has an empty name and no picture bytes: 1 + 4 + 4 = 9 bytes, or 10 above
    // version 3, where the scrambled byte is added.
    return readEntries(count, 1 + (hasScrambled ? 1 : 0) + 4 + 4, QStringLiteral("sprites"), [&](int i) {
        auto sprite = std::make_shared<QVSprite>();
        sprite->Name = stream_.ReadPString();
        if (hasScrambled)
            sprite->scrambled = stream_.ReadBoolean();
        const QByteArray picture = readLong(stream_);
        const QByteArray mask = readLong(stream_);
        if (stream_.failed())
            return damaged(QStringLiteral("The file ends inside sprite %1.").arg(i));
        // The same budget goes to the pictures, the masks and, later, the cards, so it covers the
        // whole file and not one picture.
        const Result<PicturePtr> readPicture = ConversionMethods::StringToPicture(picture, &pictures_);
        if (!readPicture)
            return damaged(QStringLiteral("The picture of sprite %1 cannot be read (%2).").arg(i).arg(readPicture.problem().message));
        sprite->MyPicture = *readPicture;
        const Result<PicturePtr> readMask = ConversionMethods::StringToPicture(mask, &pictures_);
        if (!readMask)
            return damaged(QStringLiteral("The mask of sprite %1 cannot be read (%2).").arg(i).arg(readMask.problem().message));
        sprite->MyMask = *readMask;
        sprite->rememberRawData(picture, mask);
        project.Sprites.append(std::move(sprite));
        return true;
    });
}

bool ProjectReader::readSounds(Project& project)
{
    const int count = stream_.ReadUInt16();
    return readEntries(count, 1 + 4, QStringLiteral("sounds"), [&](int i) {
        auto sound = std::make_shared<QVSound>();
        sound->name = stream_.ReadPString();
        sound->data = readLong(stream_);
        if (stream_.failed())
            return damaged(QStringLiteral("The file ends inside sound %1.").arg(i));
        sound->isQuickTimeSound = isQuickTimeData(sound->data);
        project.Sounds.append(std::move(sound));
        return true;
    });
}

bool ProjectReader::readCards(Project& project)
{
    // Every project has at least its first card.
    if (project.Settings.numcards < 1)
        return damaged(QStringLiteral("It claims to have no cards."));
    // No count stands before the cards; their number comes from the settings, which must therefore
    // be read first.
    return readEntries(project.Settings.numcards, 4, QStringLiteral("cards"), [&](int i) {
        const QByteArray record = readLong(stream_);
        if (stream_.failed())
            return damaged(QStringLiteral("The file ends inside card %1.").arg(i));
        auto card = std::make_shared<QVCard>();
        if (const Result<void> read = card->ImportFromString(record, project.Settings.FileVersion, &pictures_); !read)
            return damaged(QStringLiteral("Card %1 is damaged: %2.").arg(i).arg(read.problem().message));
        // The flag is only ever raised, so one converted card is enough to mark the whole project.
        if (card->FixMyScripts())
            result_.converted = true;
        project.Cards.append(std::move(card));
        return true;
    });
}

bool ProjectReader::readMethods(Project& project)
{
    const int count = stream_.ReadUInt16();
    // Seven bytes is a method with empty name, parameters and script: two length bytes, the return
    // kind and the script's length.
    return readEntries(count, 1 + 1 + 1 + 4, QStringLiteral("methods"), [&](int i) {
        auto method = std::make_shared<QVMethod>();
        method->Name = stream_.ReadPString();
        method->Parameters = stream_.ReadPString();
        method->ReturnType = stream_.ReadUInt8();
        const QByteArray script = readLong(stream_);
        if (stream_.failed())
            return damaged(QStringLiteral("The file ends inside method %1.").arg(i));
        method->Script = fixed(script);
        project.Methods.append(std::move(method));
        return true;
    });
}

bool ProjectReader::readGameMenu(Project& project)
{
    const int count = stream_.ReadUInt8();
    return readEntries(count, 1 + 1 + 4, QStringLiteral("game menu items"), [&](int i) {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromUtf8(stream_.ReadPString());
        item->CommandKey = QString::fromUtf8(stream_.ReadPString());
        const QByteArray script = readLong(stream_);
        if (stream_.failed())
            return damaged(QStringLiteral("The file ends inside game menu item %1.").arg(i));
        item->script = fixed(script);
        project.GameMenuItems.push_back(std::move(item));
        return true;
    });
}

bool ProjectReader::readEntries(qint64 count, qint64 entrySize, const QString& what,
                                const std::function<bool(int)>& readEntry)
{
    // The count was read just before the call, so a stream that ended there is caught before the
    // count is used.
    if (stream_.failed())
        return damaged(QStringLiteral("The file ends before its %1.").arg(what));
    // Stops a damaged count before any entry is built: 65535 sounds of at least 5 bytes need
    // 327675 bytes to be left. The product is 64-bit and cannot overflow with the counts and sizes
    // used here.
    if (count * entrySize > stream_.remaining())
        return damaged(QStringLiteral("The file is too short to hold its %1 %2.").arg(count).arg(what));
    for (int i = 1; i <= count; ++i) {
        if (!readEntry(i))
            return false;
        // Called after an entry that was read whole, not after the one that ends the loop.
        if (step_)
            step_();
    }
    return true;
}

QByteArray ProjectReader::fixed(const QByteArray& script)
{
    // The flag goes along with each script, so one result covers global scripts, methods and menu
    // items.
    return ScriptConversion::FixOldCommands(script, result_.converted);
}

bool ProjectReader::damaged(const QString& detail)
{
    result_.problem = {QStringLiteral("File corruption has been encountered while reading the project."),
                       detail + QStringLiteral(" The project was not opened.")};
    return false;
}
