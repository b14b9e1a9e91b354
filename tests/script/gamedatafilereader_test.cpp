/*
 * Writes a known game into a temporary folder, reads it with GameDataFileReader and checks that
 * either the whole game comes back or a problem without any game. SetUp() keeps the bytes of
 * GAME.DAT; tests then damage a copy of them, or replace the picture and movie files beside it,
 * and read again. Read() takes either the data file itself or bytes together with the folder in
 * which the other files are looked up. A second fixture enlarges the game to five cards to test
 * how many pixels one game may decode. The last test checks GameDataValidator on a game in memory,
 * without reading any file.
 */
#include "compiledgame.h"
#include "framework/files/binarystream.h"
#include "model/project/qvsound.h"
#include "script/tables/compiledtableswriter.h"
#include "script/tables/gamedatafilereader.h"
#include "script/tables/gamedatavalidator.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include <sys/stat.h>

namespace {

// What a built game's sound plays, read from its file: all of it, or its first `count` bytes.
QByteArray fileBytes(const QVSound& sound, qint64 count = -1)
{
    // Asks the sound for its bytes instead of looking at its data field, which stays empty in a
    // game that was read from disk.
    const SoundBytes played = sound.bytes();
    QByteArray read(count < 0 ? played.size() : count, '\0');
    // Cuts the buffer to what was really delivered, so a short read shows as a shorter result and
    // not as trailing zeros.
    read.resize(played.read(0, read.data(), read.size()));
    return read;
}

class GameDataFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running on a folder or file that does not
        // exist.
        ASSERT_TRUE(dir.isValid());
        game.write(dataFile());
        ASSERT_TRUE(dataFile().readAll(bytes));
    }

    FolderItem folder() const { return FolderItem(dir.path()); }
    FolderItem dataFile() const { return folder().Child(QStringLiteral("GAME.DAT")); }

    // The offset of the compiled tables section: the file ends with it.
    qint64 tablesOffset() const
    {
        // Writes the tables once more on their own and counts back from the end by their length.
        // If the file had 1000 bytes and the section 300, the tables would start at 700.
        BinaryStream section;
        EXPECT_TRUE(CompiledTablesWriter::Write(section, *game.tables).ok());
        return bytes.size() - section.data().size();
    }

    // Changes one byte in a copy; bytes stays as written, so each call damages the file in a
    // single place. The folder is passed along because the picture and movie files are still read
    // from disk.
    GameDataReadResult readWith(qint64 position, char value) const
    {
        QByteArray damaged = bytes;
        damaged[position] = value;
        return GameDataFileReader::Read(damaged, folder());
    }

    QTemporaryDir dir;
    CompiledGame game;
    QByteArray bytes;
};

TEST_F(GameDataFileReaderTest, ReadingThenWritingAgainGivesTheSameBytesAndFiles)
{
    const GameDataReadResult read = GameDataFileReader::Read(dataFile());
    ASSERT_FALSE(read.problem.found()) << read.problem.explanation.toStdString();
    EXPECT_EQ(read.gameName, QStringLiteral("Test Game"));

    // A built game's sound plays its file: written again, it is written from it.
    for (const QVSoundPtr& sound : read.project->Sounds)
        sound->data = fileBytes(*sound);
    // A folder of its own, so a file of the first writing cannot pass for one of the second.
    QTemporaryDir again;
    const FolderItem second = FolderItem(again.path()).Child(QStringLiteral("GAME.DAT"));
    CompiledGame::writeCompiled(*read.project, *read.program, second, 7);
    QByteArray written;
    ASSERT_TRUE(second.readAll(written));
    EXPECT_EQ(written, bytes);
    // Pictures (the scrambled sprite scrambled again) and the movie, byte for byte.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    // The names must agree too, since the data file refers to its pictures and movies by name.
    EXPECT_EQ(QDir(again.path()).entryList(QDir::Files, QDir::Name), files);
    for (const QString& name : files) {
        QByteArray first, copy;
        ASSERT_TRUE(folder().Child(name).readAll(first));
        ASSERT_TRUE(FolderItem(again.path()).Child(name).readAll(copy));
        EXPECT_EQ(first, copy) << name.toStdString();
    }
}

TEST_F(GameDataFileReaderTest, RebuildsTheGameWithItsSpritesUnscrambled)
{
    const GameDataReadResult read = GameDataFileReader::Read(dataFile());
    ASSERT_TRUE(read.project);
    const Project& project = *read.project;
    ASSERT_EQ(project.Cards.count(), 2);
    EXPECT_EQ(project.Cards[1]->Picture->image(), game.project->Cards[1]->Picture->image());
    EXPECT_EQ(project.Cards[1]->Buttons[1]->Caption, QStringLiteral("Next"));
    // Script numbers are compared with the original game and not with constants, as the compiler
    // assigns them.
    EXPECT_EQ(project.Cards[1]->Buttons[1]->CompiledScript, game.project->Cards[1]->Buttons[1]->CompiledScript);
    EXPECT_EQ(project.Cards[1]->ClickAreas[1]->CompiledScript, game.project->Cards[1]->ClickAreas[1]->CompiledScript);
    EXPECT_EQ(project.Cards[1]->CompiledScripts, game.project->Cards[1]->CompiledScripts);
    ASSERT_EQ(project.Sprites.count(), 2);
    EXPECT_TRUE(project.Sprites[1]->scrambled);
    // The picture comes back readable while the scrambled flag stays set, so a game that is
    // written again scrambles it again.
    EXPECT_EQ(project.Sprites[1]->MyPicture->image(), game.project->Sprites[1]->MyPicture->image());
    // QImage counts images of different formats as unequal, and the decoded mask need not be
    // ARGB32 like the original.
    EXPECT_EQ(project.Sprites[1]->MyMask->image().convertToFormat(QImage::Format_ARGB32),
              game.project->Sprites[1]->MyMask->image());
    EXPECT_FALSE(project.Sprites[2]->MyMask);
    ASSERT_EQ(project.Sounds.count(), 1);
    EXPECT_EQ(fileBytes(*project.Sounds[1]), game.project->Sounds[1]->data);
    EXPECT_EQ(project.Methods[1]->ParamsArr, game.project->Methods[1]->ParamsArr);
    EXPECT_EQ(project.GameMenuItems.at(0)->Text, QStringLiteral("Hint"));

    const CompiledTables& tables = *read.program;
    EXPECT_EQ(tables.ParamType(), game.tables->ParamType());
    EXPECT_EQ(tables.ParamValue(), game.tables->ParamValue());
    // Only the number of scripts is compared here; their content is covered by the test that
    // writes the game again and compares all bytes.
    EXPECT_EQ(tables.GameScripts().size(), game.tables->GameScripts().size());
    EXPECT_EQ(tables.NumberVariableCount(), game.tables->NumberVariableCount());
    EXPECT_EQ(tables.StringLiterals(), game.tables->StringLiterals());
    EXPECT_TRUE(std::ranges::equal(tables.CompiledGlobalScripts(), game.tables->CompiledGlobalScripts()));
}

TEST_F(GameDataFileReaderTest, EveryPrefixIsRefusedWithAMessage)
{
    // Runs from the empty file to one that lacks just its last byte; the complete file is left out
    // because it is valid.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        const GameDataReadResult read = GameDataFileReader::Read(bytes.left(length), folder());
        ASSERT_TRUE(read.problem.found()) << length;
        EXPECT_FALSE(read.problem.explanation.isEmpty()) << length;
        // A cut near the end comes after most sections were read well, and even then no partly
        // filled project may be returned.
        EXPECT_FALSE(read.project) << length;
    }
}

TEST_F(GameDataFileReaderTest, SingleByteCorruptionsAreRefusedOrReadWhole)
{
    // Many bytes (texts, colours, flags) may take any value; none may crash
    // the reader or hand out half a game, and count bytes must be refused.
    int refused = 0;
    for (qsizetype position = 0; position < bytes.size(); ++position) {
        // Zero, all bits set, and the lowest bit flipped. The first two may equal the byte already
        // there, and the file then reads normally; the third always differs.
        for (char value : {char(0x00), char(0xFF), char(bytes[position] ^ 0x01)}) {
            const GameDataReadResult read = readWith(position, value);
            // A problem and a project exclude each other, and the next check ties the tables to
            // the project: both are there or neither is.
            EXPECT_EQ(read.problem.found(), read.project == nullptr) << position;
            EXPECT_EQ(read.project == nullptr, read.program == nullptr) << position;
            if (read.problem.found())
                ++refused;
        }
    }
    // Three reads are made per byte, so this asks for more than a third of them to be refused: for
    // 1000 bytes, over 1000 of 3000.
    EXPECT_GT(refused, bytes.size());
}

TEST_F(GameDataFileReaderTest, IndexesAndVocabularyAreCheckedAfterLoading)
{
    const qint64 tables = tablesOffset();
    // The tables section opens with six bytes, the operand width being at offset 4. The first
    // operand follows, its kind in one byte and then its value.
    const qint64 operands = tables + 6;
    // The file begins with the length of its first section, high byte first, and the global
    // scripts come next. With the bytes 0 and 40 that section ends at 42, where the script count
    // stands, and the first script number starts at 43. The count byte holds one less than the
    // count, so 5 is reported as 6 global scripts.
    const struct {
        const char* name;
        qint64 position;
        char value;
        const char* phrase;
    } cases[] = {
        {"operand kind 17", operands, 17, "unknown kind 17"},
        {"operand value beyond its table", operands + 1, char(0xFE), "Operand 0"},
        {"operand width 3", tables + 4, 3, "fields of 3"},
        {"count of global scripts", bytes[0] * 256 + bytes[1] + 2, 5, "6 global scripts"},
        {"global script number", bytes[0] * 256 + bytes[1] + 3, 0x7F, "A global script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameDataReadResult read = readWith(c.position, c.value);
        ASSERT_TRUE(read.problem.found());
        // Only a phrase that belongs to the damaged field is compared, which shows that the right
        // check refused the file.
        EXPECT_TRUE(read.problem.explanation.contains(QLatin1String(c.phrase)))
            << read.problem.explanation.toStdString();
    }
}

TEST_F(GameDataFileReaderTest, CommandNumbersOutsideTheVocabularyAreRefused)
{
    // The first statement of script 1 follows the lists: find its command
    // number by reading the tables back through the game's own numbers.
    const GameDataReadResult good = GameDataFileReader::Read(bytes, folder());
    ASSERT_TRUE(good.program);
    const QVScript& script = good.program->GameScripts().at(1);
    ASSERT_FALSE(script.commands.empty());
    const uint16_t command = script.commands[0];
    // A script starts with its number of commands and then the first command, both in two bytes
    // with the high one first. Three commands starting with command 5 would give 0, 3, 0, 5.
    const QByteArray pattern = QByteArray(1, char(script.commands.size() >> 8)) + char(script.commands.size())
                               + char(command >> 8) + char(command);
    // The search starts at the tables, as the same four bytes might turn up by chance in an
    // earlier section.
    const qint64 at = bytes.indexOf(pattern, tablesOffset());
    ASSERT_GE(at, 0);
    // The command numbers 1, 116 and 65535.
    for (const auto& [high, low] : {std::pair{0, 1}, std::pair{0, 116}, std::pair{0xFF, 0xFF}}) {
        QByteArray damaged = bytes;
        // Skips the two count bytes, so the script keeps its length and only the command number is
        // wrong.
        damaged[at + 2] = char(high);
        damaged[at + 3] = char(low);
        const GameDataReadResult read = GameDataFileReader::Read(damaged, folder());
        ASSERT_TRUE(read.problem.found()) << high * 256 + low;
        EXPECT_TRUE(read.problem.explanation.contains(QLatin1String("command number")))
            << read.problem.explanation.toStdString();
    }
}

TEST_F(GameDataFileReaderTest, PictureAndMovieFilesMustLieBesideTheDataFileAndBeReadable)
{
    const GameDataReadResult good = GameDataFileReader::Read(bytes, folder());
    ASSERT_TRUE(good.project);
    QStringList pictures = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(pictures.isEmpty());
    const QByteArray name = pictures.first().toUtf8();
    // Names are stored behind a length byte. Searching for both together finds the stored name,
    // and at + 1 is its first character.
    const qint64 at = bytes.indexOf(char(name.size()) + name);
    ASSERT_GE(at, 0);

    QByteArray escaping = bytes;
    // Three characters replace three, so the length byte and all later positions still hold and
    // the path is the only thing wrong.
    escaping.replace(at + 1, 3, "../");
    GameDataReadResult read = GameDataFileReader::Read(escaping, folder());
    ASSERT_TRUE(read.problem.found());
    EXPECT_TRUE(read.problem.explanation.contains(QLatin1String("not a file beside the data file")));

    // From here on the data file is intact and the picture file is at fault: first it holds no
    // picture, then it is missing.
    ASSERT_TRUE(folder().Child(pictures.first()).writeAll("not a picture"));
    read = GameDataFileReader::Read(bytes, folder());
    ASSERT_TRUE(read.problem.found());
    EXPECT_TRUE(read.problem.explanation.contains(QLatin1String("cannot be read")));

    ASSERT_TRUE(folder().Child(pictures.first()).Delete());
    read = GameDataFileReader::Read(bytes, folder());
    ASSERT_TRUE(read.problem.found());
    EXPECT_TRUE(read.problem.explanation.contains(QString::fromUtf8(name)));
}

// A game of five cards whose pictures are files of 2048 by 2560 pixels of one
// colour, a kilobyte or so each: three fit the fixed allowance of one open.
class GameDataPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // CompiledGame starts with two cards; these make five. The changing last argument gives
        // each card a different picture, since equal ones could end up in one shared file.
        for (int i = 3; i <= 5; ++i) {
            auto card = std::make_shared<QVCard>();
            card->Picture = CompiledGame::gradient(64, 48, 10 * i);
            game.project->Cards.append(card);
        }
        game.project->Settings.numcards = 5;
        game.write(folder().Child(QStringLiteral("GAME.DAT")));
        ASSERT_TRUE(folder().Child(QStringLiteral("GAME.DAT")).readAll(bytes));
        // The card pictures are the files of the cards' size.
        for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files)) {
            // File names do not tell whose picture they hold, so the size separates card pictures
            // from those of the sprites.
            if (QImage(dir.filePath(name)).size() == game.project->Cards[1]->Picture->image().size())
                cardFiles.push_back(name);
        }
        // Fails if two cards share a file or if a sprite picture has the size of the cards.
        ASSERT_EQ(cardFiles.size(), 5u);
        // One bit per pixel and a single colour compress to very little, which gives many pixels
        // in a small file.
        QImage flat(2048, 2560, QImage::Format_Mono);
        flat.fill(0);
        QBuffer buffer(&largePicture);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(flat.save(&buffer, "PNG"));
        // 2048 * 2560 is 5242880 pixels, so the file must stay below 20480 bytes, which is more
        // than 256 pixels for each byte.
        ASSERT_LT(largePicture.size() * 256, 2048 * 2560);
    }

    FolderItem folder() const { return FolderItem(dir.path()); }

    QTemporaryDir dir;
    CompiledGame game;
    QByteArray bytes;
    std::vector<QString> cardFiles;
    QByteArray largePicture;
};

TEST_F(GameDataPicturesTest, AFileThatEveryCardNamesIsDecodedAndCountedOnce)
{
    // Replaces the names in place and leaves the length bytes alone, so it depends on all these
    // names being equally long.
    for (const QString& name : cardFiles)
        bytes.replace(name.toUtf8(), cardFiles.front().toUtf8());
    // Counted once, this is 5242880 pixels. Counted for each of the five cards it would be
    // 26214400, and already the fourth would be refused.
    ASSERT_TRUE(folder().Child(cardFiles.front()).writeAll(largePicture));
    const GameDataReadResult read = GameDataFileReader::Read(bytes, folder());
    ASSERT_TRUE(read.project) << read.problem.explanation.toStdString();
    const PicturePtr first = read.project->Cards[1]->Picture;
    ASSERT_TRUE(first);
    // Shows that the large file was decoded, as the card pictures written in SetUp() are 64 pixels
    // wide.
    EXPECT_EQ(first->Width(), 2048);
    // Compares pointers: the cards share one Picture object and not merely equal pixels.
    for (int card = 2; card <= 5; ++card)
        EXPECT_EQ(read.project->Cards[card]->Picture, first) << card;
}

TEST_F(GameDataPicturesTest, BytesThatTheDecoderNeverReadsBuyNoPixels)
{
    // Each file padded far beyond what its pixels need.
    QByteArray padded = largePicture;
    // The padded file has 24576 bytes. At 256 pixels per byte these would cover 6291456 pixels,
    // more than the picture has, so the refusal below shows that the zeros after the PNG's end do
    // not count. SetUp() made sure that the picture is smaller than this.
    padded.append(24 * 1024 - padded.size(), '\0');
    for (const QString& name : cardFiles)
        ASSERT_TRUE(folder().Child(name).writeAll(padded));
    const GameDataReadResult read = GameDataFileReader::Read(bytes, folder());
    EXPECT_FALSE(read.project);
    // Three pictures fit and the fourth does not. All files are equal, so it does not matter which
    // card names which.
    EXPECT_EQ(read.problem.explanation, QStringLiteral("The picture of card 4 cannot be read (%1).")
                                            .arg(PictureBudget::refusal()));
}

TEST_F(GameDataPicturesTest, APictureOverTheSinglePictureLimitIsRefusedBeforeItIsDecoded)
{
    // Just 40000 pixels, far fewer than the large picture that is accepted elsewhere, so it is the
    // length of the side that gets it refused.
    QImage wide(40000, 1, QImage::Format_Mono);
    wide.fill(0);
    ASSERT_TRUE(wide.save(dir.filePath(cardFiles[1]), "PNG"));
    const GameDataReadResult read = GameDataFileReader::Read(bytes, folder());
    EXPECT_FALSE(read.project);
    // The start of the message names a card, and which card uses this file depends on the order of
    // the folder listing, so only the end is compared.
    EXPECT_TRUE(read.problem.explanation.endsWith(QStringLiteral("(The picture is too large (40000 by 1 pixels).).")))
        << read.problem.explanation.toStdString();
}

TEST_F(GameDataFileReaderTest, APictureFileThatIsAFifoOrADeviceIsRefused)
{
    const QStringList pictures = QDir(dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(pictures.isEmpty());
    const QString picture = folder().Child(pictures.first()).path();
    // Opening a FIFO without a writer would block, and /dev/zero never ends. The reader has to
    // notice both before it reads, or this test would hang.
    const std::function<bool()> replacements[] = {
        [&] { return mkfifo(QFile::encodeName(picture).constData(), 0600) == 0; },
        [&] { return QFile::link(QStringLiteral("/dev/zero"), picture); },
    };
    for (const auto& replace : replacements) {
        // Neither mkfifo nor link replaces an existing file, so the name has to be free; the
        // second round removes the FIFO of the first.
        ASSERT_TRUE(QFile::remove(picture));
        ASSERT_TRUE(replace());
        const GameDataReadResult read = GameDataFileReader::Read(bytes, folder());
        ASSERT_TRUE(read.problem.found());
        EXPECT_TRUE(read.problem.explanation.contains(QLatin1String("cannot be read")))
            << read.problem.explanation.toStdString();
    }
}

// A sound's movie file is opened, not read: one of any length costs the game
// nothing at the start. One that is missing, holds no bytes or would hold a
// read leaves its sound silent, and the game is read all the same.
TEST_F(GameDataFileReaderTest, AMovieFileOfAnyLengthIsTakenOneThatCannotBeOpenedIsSilent)
{
    const QStringList movies = QDir(dir.path()).entryList({QStringLiteral("*.mov")}, QDir::Files);
    ASSERT_EQ(movies.size(), 1);
    const QString movie = folder().Child(movies.first()).path();
    QByteArray movieBytes;
    ASSERT_TRUE(FolderItem(movie).readAll(movieBytes));
    // A hole past the movie's end makes it longer than any file read whole.
    const qint64 longer = (qint64(1) << 30) + 100 * 1000 * 1000;
    const QByteArray garbage = QByteArray("not a movie at all").repeated(100);
    // Whatever stands under the movie's name, replaced.
    const auto replace = [&](const std::function<bool()>& make) {
        // One of the two calls may fail without harm: remove() takes files, FIFOs and links,
        // rmdir() the folder that an earlier case made.
        QFile::remove(movie);
        QDir().rmdir(movie);
        return make();
    };
    // The order matters, as each case starts from what the one before left. The first lengthens
    // the original movie, and the empty case shortens the garbage file; the others clear the name
    // themselves.
    const struct {
        const char* name;
        std::function<bool()> make;
        qint64 size;  // 0: silent
        QByteArray start;
    } cases[] = {
        {"longer than 1 GiB", [&] { return QFile::resize(movie, longer); }, longer, movieBytes},
        {"garbage", [&] { return replace([&] { return folder().Child(movies.first()).writeAll(garbage).ok(); }); },
         garbage.size(), garbage},
        {"empty", [&] { return QFile::resize(movie, 0); }, 0, {}},
        {"missing", [&] { return replace([] { return true; }); }, 0, {}},
        {"unreadable", [&] { return replace([&] { return folder().Child(movies.first()).writeAll(movieBytes).ok(); })
                                    && ::chmod(QFile::encodeName(movie).constData(), 0) == 0; }, 0, {}},
        {"FIFO", [&] { return replace([&] { return mkfifo(QFile::encodeName(movie).constData(), 0600) == 0; }); },
         0, {}},
        {"folder", [&] { return replace([&] { return QDir().mkdir(movie); }); }, 0, {}},
        {"device", [&] { return replace([&] { return QFile::link(QStringLiteral("/dev/zero"), movie); }); }, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        // Permissions do not keep the superuser out.
        if (c.name == std::string("unreadable") && QFile(movie).open(QIODevice::ReadOnly))
            continue;
        const GameDataReadResult read = GameDataFileReader::Read(dataFile());
        ASSERT_TRUE(read.project) << read.problem.explanation.toStdString();
        ASSERT_EQ(read.project->Sounds.count(), 1);
        const QVSound& sound = *read.project->Sounds[1];
        EXPECT_EQ(sound.name, QByteArray("Ding"));
        EXPECT_TRUE(sound.isQuickTimeSound);
        // Even a movie that can be opened is not loaded into memory; its size and bytes come from
        // the file when asked for.
        EXPECT_TRUE(sound.data.isEmpty());
        EXPECT_EQ(sound.bytes().size(), c.size);
        // Reads only as many bytes as the expected start has, so the longest movie is not read
        // whole. A silent sound compares empty with empty.
        EXPECT_EQ(fileBytes(sound, c.start.size()), c.start);
    }
}

TEST(GameDataValidatorCanRun, RefusesAGameWithoutCardsOrWithAStartCardOutsideThem)
{
    CompiledGame game;
    CompiledTables tables;
    EXPECT_TRUE(GameDataValidator::CanRun(*game.project, tables).ok());
    // One past the last card, as the game has two.
    game.project->Settings.begincard = 3;
    EXPECT_TRUE(GameDataValidator::CanRun(*game.project, tables).problem().explanation.contains(QLatin1String("start card 3")));
    // The start card is still 3 here, so the message about missing cards shows that the cards are
    // checked first.
    game.project->Cards.clear();
    EXPECT_TRUE(GameDataValidator::CanRun(*game.project, tables).problem().explanation.contains(QLatin1String("no cards")));
}

} // namespace
