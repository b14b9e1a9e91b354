/*
 * Builds the game data file in memory while writing the pictures and sounds it refers to as
 * separate files in the same folder. Control runs through WriteRaw: checks first, then settings,
 * global scripts, sprites, sounds, cards, methods, menu and the compiled tables, and the data file
 * itself reaches the disk last. The stream carries just the names of the separate files. A helper
 * that fails leaves its reason in m_failure and m_detail and returns false; fail() then deletes
 * the picture and sound files noted so far and turns the two texts into the report.
 */
#include "script/tables/gamedatafile.h"

#include "framework/files/binarystream.h"
#include "model/project/picturefilewriter.h"
#include "model/project/project.h"
#include "model/files/spritescrambler.h"
#include "script/tables/compiledtables.h"
#include "script/tables/compiledtableswriter.h"
#include "script/tables/gamedatavalidator.h"

#include <QPainter>

namespace {

// The length goes ahead of the bytes as 32 bits, so a reader can take the record whole.
void writeLong(BinaryStream& stream, const QByteArray& bytes)
{
    stream.WriteUInt32(quint32(bytes.size()));
    stream.Write(bytes);
}

// The picture drawn into a new white 32-bit picture of its size.
PicturePtr drawnCopy(const Picture& picture)
{
    PicturePtr copy = Picture::create(picture.Width(), picture.Height());
    QPainter painter(&copy->image());
    // Where the composited picture is transparent, the white of the new picture shows through. The
    // project's own picture is not drawn on.
    painter.drawImage(0, 0, picture.composited());
    return copy;
}

} // namespace

// The one random generator serves both the scramble seeds and the names of the files. The step
// callback may be empty.
GameDataFile::GameDataFile(const Project& project, const CompiledTables& tables, const PictureExportSettings& settings,
                           std::function<void()> step)
    : m_project(project)
    , m_tables(tables)
    , m_settings(settings)
    , m_random(QRandomGenerator::securelySeeded())
    , m_step(std::move(step))
{
}

ProblemReport GameDataFile::WriteRaw(const FolderItem& dataFile, const QString& gameName)
{
    // Forgets the sounds of an earlier call, which a failure in this one would otherwise delete.
    m_movieFiles.clear();
    if (const Result<void> valid = GameDataValidator::CanWrite(m_project, gameName); !valid)
        return valid.problem();
    // The tables come last in the file but are written to their own buffer now, because a refusal
    // at this point has no picture or sound files to clean up.
    BinaryStream tables;
    if (const Result<void> written = CompiledTablesWriter::Write(tables, m_tables); !written)
        return {written.problem().message, QStringLiteral("The game was not built.")};

    BinaryStream stream;
    const QByteArray settings = m_project.Settings.ExportGlobals(true, gameName);
    stream.WriteUInt16(quint16(settings.size()));
    stream.Write(settings);

    const auto globals = m_tables.CompiledGlobalScripts();
    // Stores the last index, not the count: 20 for the 21 global scripts that follow.
    stream.WriteUInt8(quint8(globals.size() - 1));
    for (uint32_t script : globals)
        stream.WriteUInt32(script);

    const FolderItem folder = dataFile.Parent();
    PictureFileWriter pictures(folder, m_settings, m_random);
    // The calls run in file order, and || stops at the first failure, so the reason it left is not
    // overwritten.
    if (!writeSprites(stream, pictures) || !writeSounds(stream, folder) || !writeCards(stream, pictures))
        return fail(pictures);
    writeMethodsAndMenu(stream);
    stream.Write(tables.data());

    if (const Result<void> written = dataFile.writeAll(stream.data()); !written) {
        m_failure = QStringLiteral("Could not write the game data file.");
        m_detail = dataFile.path() + QStringLiteral(": ") + written.problem().message;
        return fail(pictures);
    }
    return {};
}

bool GameDataFile::pictureFailed(const PictureFileWriter& pictures)
{
    m_failure = QStringLiteral("Could not write a picture file of the game.");
    m_detail = pictures.errorString();
    // Returns false so that callers can record the failure and leave in one statement.
    return false;
}

bool GameDataFile::writeSprites(BinaryStream& stream, PictureFileWriter& pictures)
{
    stream.WriteUInt16(quint16(m_project.Sprites.count()));
    for (const QVSpritePtr& sprite : m_project.Sprites) {
        stream.WritePString(sprite->Name);
        stream.WriteBoolean(sprite->scrambled);
        // A seed is drawn and stored for unscrambled sprites too, which keeps the record layout
        // the same. The range 0 to 65535 fits the 16-bit field, so the stored number is exactly
        // the key used for scrambling.
        const uint32_t seed = m_random.bounded(65536u);
        stream.WriteUInt16(quint16(seed));

        QByteArray pictureName;
        if (sprite->MyPicture) {
            std::optional<QString> name;
            if (sprite->scrambled) {
                const uint32_t key[] = {seed};
                const PicturePtr scrambled = SpriteScrambler::ScramblePicture(*drawnCopy(*sprite->MyPicture), 2, key);
                // A scrambled picture is not written as JPEG whatever the settings say, since
                // lossy compression would alter the scrambled pixels.
                name = pictures.WritePictureFile(*scrambled, false);
            } else {
                name = pictures.WritePictureFile(*sprite->MyPicture, m_settings.UseJPEG);
            }
            if (!name)
                return pictureFailed(pictures);
            pictureName = name->toUtf8();
        }
        // Without a picture the name is written empty, so the mask name after it keeps its place.
        stream.WritePString(pictureName);

        QByteArray maskName;
        if (sprite->MyMask) {
            const std::optional<QString> name = pictures.WritePictureFile(*sprite->MyMask, false);
            if (!name)
                return pictureFailed(pictures);
            maskName = name->toUtf8();
        }
        stream.WritePString(maskName);
        step();
    }
    return true;
}

bool GameDataFile::writeSounds(BinaryStream& stream, const FolderItem& folder)
{
    stream.WriteUInt16(quint16(m_project.Sounds.count()));
    for (const QVSoundPtr& sound : m_project.Sounds) {
        stream.WritePString(sound->name);
        const FolderItem movie = PictureFileWriter::GetRandomFile(QStringLiteral("mov"), folder, m_random);
        if (const Result<void> written = movie.writeAll(sound->data); !written) {
            m_failure = QStringLiteral("Could not write a sound file of the game.");
            m_detail = movie.path() + QStringLiteral(": ") + written.problem().message;
            return false;
        }
        // Sounds do not go through the picture writer, so fail() learns of them from this list.
        m_movieFiles.push_back(movie);
        stream.WritePString(movie.Name().toUtf8());
        step();
    }
    return true;
}

bool GameDataFile::writeCards(BinaryStream& stream, PictureFileWriter& pictures)
{
    for (const QVCardPtr& card : m_project.Cards) {
        // No card count is written here; the records follow the sounds directly. The export gets
        // the shared picture writer, so the files it writes through it are among those fail()
        // deletes.
        const std::optional<QByteArray> record = card->ExportCompiled(pictures);
        if (!record)
            return pictureFailed(pictures);
        writeLong(stream, *record);
        step();
    }
    return true;
}

void GameDataFile::writeMethodsAndMenu(BinaryStream& stream) const
{
    stream.WriteUInt16(quint16(m_project.Methods.count()));
    for (const QVMethodPtr& method : m_project.Methods) {
        stream.WritePString(method->Name);
        stream.WriteUInt8(quint8(method->ParamsArr.size()));
        // Operands and script indexes outside the tables section take a full 4 bytes, not the
        // narrowed widths used inside it.
        for (uint32_t operand : method->ParamsArr)
            stream.WriteUInt32(operand);
        stream.WriteUInt8(method->ReturnType);
        stream.WriteUInt32(method->compiledScript);
        step();
    }

    stream.WriteUInt8(quint8(m_project.GameMenuItems.size()));
    for (const QVGameMenuItemPtr& item : m_project.GameMenuItems) {
        stream.WritePString(item->Text.toUtf8());
        stream.WritePString(item->CommandKey.toUtf8());
        stream.WriteUInt32(item->compiledScript);
        step();
    }
}

void GameDataFile::step() const
{
    // Calling an empty std::function throws, so the callback is tested first.
    if (m_step)
        m_step();
}

ProblemReport GameDataFile::fail(const PictureFileWriter& pictures)
{
    // Expects m_failure and m_detail to be set already, since they become the report.
    for (const FolderItem& file : pictures.writtenFiles())
        file.Delete();
    for (const FolderItem& file : m_movieFiles)
        file.Delete();
    m_movieFiles.clear();
    return {m_failure, m_detail};
}
