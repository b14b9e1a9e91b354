/*
 * Turns the bytes of a game data file back into a Project and its CompiledTables. The static Read
 * functions build a short-lived reader whose read() runs the section readers in file order over
 * one shared stream, so a section must consume exactly its own bytes before the next one starts. A
 * section that fails records the reason through damaged() and returns false, which ends the chain.
 * Pictures and movies are looked up beside the data file, and pictures share one budget and one
 * cache across sprites, masks and cards. The project and tables are handed out after
 * GameDataValidator::CanRun has accepted them.
 */
#include "script/tables/gamedatafilereader.h"

#include "framework/files/binarystream.h"
#include "framework/graphics/picturereader.h"
#include "framework/playback/soundbytes.h"
#include "model/files/spritescrambler.h"
#include "script/tables/compiledtables.h"
#include "script/tables/compiledtablesreader.h"
#include "script/tables/gamedatavalidator.h"

#include <QBuffer>

// Loads the whole file into memory, then passes its parent on as the folder to search for pictures
// and movies. A file that cannot be read gets its own message with the path as detail, apart from
// the damage messages of the parser.
GameDataReadResult GameDataFileReader::Read(const FolderItem& dataFile)
{
    QByteArray bytes;
    if (!dataFile.readAll(bytes)) {
        GameDataReadResult result;
        result.problem = {QStringLiteral("The game's data file could not be read."), dataFile.path()};
        return result;
    }
    return Read(bytes, dataFile.Parent());
}

GameDataReadResult GameDataFileReader::Read(const QByteArray& bytes, const FolderItem& folder)
{
    return GameDataFileReader(bytes, folder).read();
}

// The project and tables start empty and are filled in place. After a failure they are half
// filled, but they stay in the reader and go away with it.
GameDataFileReader::GameDataFileReader(const QByteArray& bytes, const FolderItem& folder)
    : m_bytes(bytes)
    , m_folder(folder)
    , m_project(std::make_shared<Project>())
    , m_tables(std::make_shared<CompiledTables>())
{
}

GameDataReadResult GameDataFileReader::read()
{
    BinaryStream stream(m_bytes);
    // The stream is a local of this function, so m_stream may be used only while read() runs.
    m_stream = &stream;
    GameDataReadResult result;
    // The order of the calls is the order of the sections in the file, and && stops at the first
    // failure. Cards also depend on the settings, which hold their count.
    const bool read = readSettings() && readGlobalScripts() && readSprites() && readSounds() && readCards()
                      && readMethodsAndMenu() && readTables();
    if (!read) {
        result.problem = m_problem;
        return result;
    }
    // This check has to wait for the last section: scripts named by cards, methods and menu items
    // are indexes into the compiled tables, which come at the end of the file.
    if (const Result<void> valid = GameDataValidator::CanRun(*m_project, *m_tables); !valid) {
        result.problem = valid.problem();
        return result;
    }
    result.project = m_project;
    result.program = m_tables;
    result.gameName = m_gameName;
    return result;
}

bool GameDataFileReader::readSettings()
{
    // The block has a 16-bit length in front, so it holds at most 65535 bytes. The one check after
    // it covers a file that ends in the length as well as in the block.
    const QByteArray block = m_stream->Read(m_stream->ReadUInt16());
    if (m_stream->failed())
        return damaged(QStringLiteral("The file ends inside its settings."));
    if (!m_project->Settings.ImportCompiled(block, &m_gameName))
        return damaged(QStringLiteral("Its settings do not fill their block."));
    return true;
}

bool GameDataFileReader::readGlobalScripts()
{
    // The byte holds the last index, not the count: a stored 3 means four scripts, hence last + 1
    // in the message.
    const int last = m_stream->ReadUInt8();
    if (m_stream->failed())
        return damaged(QStringLiteral("The file ends before its global scripts."));
    if (last != CompiledTables::GlobalScriptCount - 1)
        return damaged(QStringLiteral("It holds %1 global scripts instead of %2.")
                           .arg(last + 1)
                           .arg(CompiledTables::GlobalScriptCount));
    if (!entriesFit(CompiledTables::GlobalScriptCount, 4, QStringLiteral("global scripts")))
        return false;
    // Fills the existing entries in place. entriesFit has already found four bytes for each, so
    // the loop needs no check of its own.
    for (uint32_t& script : m_tables->CompiledGlobalScripts())
        script = m_stream->ReadUInt32();
    return true;
}

bool GameDataFileReader::readSprites()
{
    const int count = m_stream->ReadUInt16();
    // Six bytes is the least a sprite can take: a length byte for the name, the flag, two for the
    // seed, and a length byte each for picture and mask. A count of 1000 with 5000 bytes left is
    // refused before anything is allocated. Longer names can still run past the end, so the loop
    // checks again.
    if (!entriesFit(count, 1 + 1 + 2 + 1 + 1, QStringLiteral("sprites")))
        return false;
    for (int i = 1; i <= count; ++i) {
        auto sprite = std::make_shared<QVSprite>();
        sprite->Name = m_stream->ReadPString();
        sprite->scrambled = m_stream->ReadBoolean();
        // The seed is there for unscrambled sprites too and must be read to keep the stream in
        // step.
        const uint32_t seed = m_stream->ReadUInt16();
        const QByteArray picture = m_stream->ReadPString();
        const QByteArray mask = m_stream->ReadPString();
        if (m_stream->failed())
            return damaged(QStringLiteral("The file ends inside sprite %1.").arg(i));
        const QString what = QStringLiteral("sprite %1").arg(i);
        if (!loadPicture(picture, QStringLiteral("The picture of ") + what, sprite->MyPicture)
            || !loadPicture(mask, QStringLiteral("The mask of ") + what, sprite->MyMask))
            return false;
        // The mask is used as it was read; only the picture is unscrambled, with the seed as a key
        // of one number. The cache still points to the picture as loaded, so unscrambling must
        // leave its argument unchanged for another sprite that names the same file.
        if (sprite->scrambled && sprite->MyPicture) {
            const uint32_t key[] = {seed};
            sprite->MyPicture = SpriteScrambler::UnscramblePicture(*sprite->MyPicture, key);
        }
        m_project->Sprites.append(std::move(sprite));
    }
    return true;
}

bool GameDataFileReader::readSounds()
{
    const int count = m_stream->ReadUInt16();
    if (!entriesFit(count, 1 + 1, QStringLiteral("sounds")))
        return false;
    for (int i = 1; i <= count; ++i) {
        auto sound = std::make_shared<QVSound>();
        sound->name = m_stream->ReadPString();
        const QByteArray movie = m_stream->ReadPString();
        if (m_stream->failed())
            return damaged(QStringLiteral("The file ends inside sound %1.").arg(i));
        const QString what = QStringLiteral("The movie file of sound %1").arg(i);
        // An empty movie name is refused here, because beside() rejects it; for pictures an empty
        // name means there is none.
        const FolderItem file = beside(movie, what);
        if (file.isNull())
            return false;
        // Opened, not read: the game's memory stays the same whatever the
        // sounds' lengths, and only what plays is read. A file missing,
        // empty or no regular file leaves its sound silent, as one damaged
        // since the build does.
        sound->playFile(SoundBytes::openFile(file.path(), file.links()));
        // The file stores no kind of sound. CanWrite lets nothing but QuickTime sounds into a
        // game, so the flag can be set without asking.
        sound->isQuickTimeSound = true;
        m_project->Sounds.append(std::move(sound));
    }
    return true;
}

bool GameDataFileReader::readCards()
{
    // No count stands before the cards; it comes from the settings block, so readSettings must
    // have run.
    const int count = m_project->Settings.numcards;
    if (!entriesFit(count, 4, QStringLiteral("cards")))
        return false;
    for (int i = 1; i <= count; ++i) {
        const QByteArray record = m_stream->Read(m_stream->ReadUInt32());
        if (m_stream->failed())
            return damaged(QStringLiteral("The file ends inside card %1.").arg(i));
        auto card = std::make_shared<QVCard>();
        // The import returns the name of the card's picture file, not the picture, which is loaded
        // below through the shared cache.
        const Result<QByteArray> picture = card->ImportCompiled(record);
        if (!picture)
            return damaged(QStringLiteral("Card %1 is damaged: %2.").arg(i).arg(picture.problem().message));
        if (!loadPicture(*picture, QStringLiteral("The picture of card %1").arg(i), card->Picture))
            return false;
        m_project->Cards.append(std::move(card));
    }
    return true;
}

bool GameDataFileReader::readMethodsAndMenu()
{
    const int methods = m_stream->ReadUInt16();
    // A method takes at least seven bytes: name length, parameter count, kind of result and a
    // four-byte script number.
    if (!entriesFit(methods, 1 + 1 + 1 + 4, QStringLiteral("methods")))
        return false;
    for (int i = 1; i <= methods; ++i) {
        auto method = std::make_shared<QVMethod>();
        method->Name = m_stream->ReadPString();
        const int parameters = m_stream->ReadUInt8();
        // Also catches a stream that failed in the name or in the count just read, before the loop
        // relies on that count.
        if (!entriesFit(parameters, 4, QStringLiteral("parameters of method %1").arg(i)))
            return false;
        for (int p = 0; p < parameters; ++p)
            method->ParamsArr.push_back(m_stream->ReadUInt32());
        method->ReturnType = m_stream->ReadUInt8();
        method->compiledScript = m_stream->ReadUInt32();
        if (m_stream->failed())
            return damaged(QStringLiteral("The file ends inside method %1.").arg(i));
        m_project->Methods.append(std::move(method));
    }

    // The menu count is a single byte, where sprites, sounds and methods have two.
    const int items = m_stream->ReadUInt8();
    if (!entriesFit(items, 1 + 1 + 4, QStringLiteral("game menu items")))
        return false;
    for (int i = 1; i <= items; ++i) {
        auto item = std::make_shared<QVGameMenuItem>();
        item->Text = QString::fromUtf8(m_stream->ReadPString());
        item->CommandKey = QString::fromUtf8(m_stream->ReadPString());
        item->compiledScript = m_stream->ReadUInt32();
        if (m_stream->failed())
            return damaged(QStringLiteral("The file ends inside game menu item %1.").arg(i));
        m_project->GameMenuItems.push_back(std::move(item));
    }
    return true;
}

bool GameDataFileReader::readTables()
{
    const QString problem = CompiledTablesReader::Read(*m_stream, *m_tables);
    if (!problem.isEmpty())
        return damaged(problem);
    // The tables are the last section, so leftover bytes mean that the file and its counts
    // disagree.
    if (m_stream->remaining() != 0)
        return damaged(QStringLiteral("%1 bytes follow its compiled tables.").arg(m_stream->remaining()));
    return true;
}

// Meant to be called right after a count is read: a count from a failed stream is worthless, so
// that is tested first. The entry size is a lower bound, so passing does not prove that entries of
// variable length fit. The product is taken in 64 bits, and a count of zero passes.
bool GameDataFileReader::entriesFit(qint64 count, qint64 entrySize, const QString& what)
{
    if (m_stream->failed())
        return damaged(QStringLiteral("The file ends before its %1.").arg(what));
    if (count * entrySize > m_stream->remaining())
        return damaged(QStringLiteral("The file is too short to hold its %1 %2.").arg(count).arg(what));
    return true;
}

FolderItem GameDataFileReader::beside(const QByteArray& name, const QString& what)
{
    const QString file = QString::fromUtf8(name);
    // "." and ".." name folders, and a separator would lead out of this one. The backslash is
    // refused on all platforms, so a name is judged alike everywhere. The test runs on the decoded
    // text, the same text that goes to Child().
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String("..") || file.contains(QLatin1Char('/'))
        || file.contains(QLatin1Char('\\')) || file.contains(QChar(0))) {
        damaged(QStringLiteral("%1 has the name \"%2\", which is not a file beside the data file.").arg(what, file));
        return {};
    }
    return m_folder.Child(file);
}

bool GameDataFileReader::readBeside(const QByteArray& name, const QString& what, QByteArray& data)
{
    const FolderItem file = beside(name, what);
    if (file.isNull())
        return false;
    if (!file.readAll(data))
        return damaged(QStringLiteral("%1, \"%2\", cannot be read.").arg(what, file.Name()));
    return true;
}

// Works from cheap to costly: cache, file bytes, size, budget, and only then the decoding.
bool GameDataFileReader::loadPicture(const QByteArray& name, const QString& what, PicturePtr& picture)
{
    picture.reset();
    if (name.isEmpty())
        return true;
    // A file that many cards or sprites name is decoded and counted once.
    if (const auto read = m_picturesRead.find(name); read != m_picturesRead.end()) {
        picture = read->second;
        return true;
    }
    QByteArray data;
    if (!readBeside(name, what, data))
        return false;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    PictureReader reader(&buffer);
    const QSize size = reader.size();
    // Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a 32-bit int holds.
    const qint64 pixels = qint64(size.width()) * size.height();
    if (size.isValid() && PictureBudget::isTooLarge(size.width(), size.height()))
        return damaged(what + QStringLiteral(" cannot be read (%1).").arg(PictureBudget::tooLarge(size.width(), size.height())));
    // Tested before decoding, so that a refused picture never has its pixels unpacked. The whole
    // file length is the most the decoder could take, which makes this the generous test; the
    // exact one follows the decoding.
    if (!size.isValid() || !m_pictures.allows(pixels, data.size()))
        return damaged(what + QStringLiteral(" cannot be read (%1).")
                                  .arg(size.isValid() ? PictureBudget::refusal() : reader.errorString()));
    const QImage image = reader.read();
    // The budget was asked about the announced size, so an image of another size must not pass on
    // that answer.
    if (image.isNull() || image.size() != size)
        return damaged(what + QStringLiteral(" cannot be read (%1).").arg(reader.errorString()));
    // Only the bytes that the decoder took account for the pixels.
    if (!m_pictures.allows(pixels, buffer.pos()))
        return damaged(what + QStringLiteral(" cannot be read (%1).").arg(PictureBudget::refusal()));
    // Charged once per file name, after both tests; a cached picture returns earlier and costs
    // nothing more.
    m_pictures.spend(pixels, buffer.pos());
    picture = Picture::fromImage(image);
    m_picturesRead.emplace(name, picture);
    return true;
}

// Returns false so that a caller can record and leave in one statement. The first failure ends the
// reading, so its detail is the one reported.
bool GameDataFileReader::damaged(const QString& detail)
{
    m_problem = {QStringLiteral("The game's data file is damaged."), detail};
    return false;
}
