/*
 * Checks that ProjectReader restores what ProjectWriter wrote, accepts older layouts and refuses
 * damaged files. Current files come from writing richProject() through fileOf; older ones are put
 * together by OldProjectFile, and damaged ones are cut, altered or assembled from such bytes. They
 * go through readFile, or through a ProjectReader held by the test where the state after
 * ReadSettings matters. A refused file gives a null project and a filled problem.
 */
#include "framework/files/binarystream.h"
#include "model/files/projectreader.h"
#include "model/files/projectwriter.h"
#include "model/rtf/rtfreader.h"
#include "model/project/scriptconversion.h"
#include "oldprojectfile.h"
#include "richproject.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray fileOf(const Project& project)
{
    BinaryStream stream;
    ProjectWriter::WriteRaw(stream, project);
    return stream.data();
}

ProjectReadResult readFile(const QByteArray& bytes)
{
    // The result is copied out, as the reader ends with this line.
    return ProjectReader(bytes).read();
}

// The message is the same for each kind of damage; the explanation tells them apart.
const QString kCorruption = QStringLiteral("File corruption has been encountered while reading the project.");

QString plainTextOf(const QVCard& card)
{
    return RtfReader::read(card.RTFText).plainText();
}

} // namespace

TEST(ProjectReader, RichProjectReadsBackWhole)
{
    const ProjectPtr written = richProject();
    const QByteArray file = fileOf(*written);
    const ProjectReadResult result = readFile(file);
    const ProjectPtr read = result.project;
    ASSERT_TRUE(read);
    EXPECT_FALSE(result.converted);
    EXPECT_FALSE(result.stylesDropped);
    EXPECT_FALSE(result.windowSizeDamaged);
    EXPECT_FALSE(result.problem.found());
    // Equal bytes alone would miss a field that the writer leaves out, so the checks below compare
    // with the project that was written.
    EXPECT_EQ(fileOf(*read), file);

    EXPECT_EQ(read->Settings.CreatorCode, written->Settings.CreatorCode);
    EXPECT_EQ(read->Settings.FileVersion, 4);
    EXPECT_EQ(read->GlobalScripts, written->GlobalScripts);
    ASSERT_EQ(read->Sprites.count(), 2);
    EXPECT_TRUE(read->Sprites[1]->scrambled);
    EXPECT_FALSE(read->Sprites[2]->scrambled);
    EXPECT_EQ(read->Sprites[1]->MyMask->image(), written->Sprites[1]->MyMask->image());
    EXPECT_FALSE(read->Sprites[2]->MyMask);
    ASSERT_EQ(read->Sounds.count(), 2);
    EXPECT_TRUE(read->Sounds[1]->isQuickTimeSound);
    EXPECT_FALSE(read->Sounds[2]->isQuickTimeSound);
    ASSERT_EQ(read->Cards.count(), 3);
    EXPECT_EQ(read->Cards[1]->Buttons[1]->Caption, QStringLiteral("\u00c9t\u00e9"));
    EXPECT_EQ(RtfReader::read(read->Cards[1]->RTFText), RtfReader::read(written->Cards[1]->RTFText));
    EXPECT_EQ(read->Cards[1]->Picture->image(), written->Cards[1]->Picture->image());
    ASSERT_EQ(read->Methods.count(), 2);
    EXPECT_EQ(read->Methods[2]->Script, written->Methods[2]->Script);
    EXPECT_EQ(read->Methods[1]->ReturnType, QVMethod::ReturnNumber);
    ASSERT_EQ(read->GameMenuItems.size(), 2u);
    EXPECT_EQ(read->GameMenuItems[0]->Text, QStringLiteral("Cast \u2026"));
    EXPECT_EQ(read->GameMenuItems[0]->CommandKey, QStringLiteral("K"));
}

TEST(ProjectReader, EveryPrefixOpensOrIsRefused)
{
    const QByteArray file = fileOf(*richProject());
    // The three places a file may end: after the cards, after the methods, at its end.
    Project noMenu = *richProject();
    noMenu.GameMenuItems.clear();
    // Without menu items the writer ends with a single zero count byte. Taking it off leaves the
    // point where the methods end.
    const qsizetype afterMethods = fileOf(noMenu).size() - 1;
    Project noMethods = noMenu;
    noMethods.Methods.clear();
    // The two-byte method count goes here as well, hence 3.
    const qsizetype afterCards = fileOf(noMethods).size() - 3;

    // Each length from 0 to the whole file is tried. Outside the three end points a cut must give
    // a problem and no project, even when it falls between two fields.
    for (qsizetype length = 0; length <= file.size(); ++length) {
        const ProjectReadResult read = readFile(file.left(length));
        const bool complete = length == afterCards || length == afterMethods || length == file.size();
        EXPECT_EQ(bool(read.project), complete) << length;
        EXPECT_EQ(read.problem.found(), !complete) << length;
        if (!complete) {
            EXPECT_EQ(read.problem.message, kCorruption) << length;
        }
    }
}

TEST(ProjectReader, FileEndingAfterTheCardsHasNoMethodsOrMenu)
{
    Project project = *richProject();
    // The copy is emptied only to measure. The project keeps its methods and menu, so the file cut
    // below is the full one.
    const qsizetype cardsEnd = [&] {
        Project bare = project;
        bare.Methods.clear();
        bare.GameMenuItems.clear();
        return fileOf(bare).size() - 3;
    }();
    const ProjectPtr read = readFile(fileOf(project).left(cardsEnd)).project;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Methods.count(), 0);
    EXPECT_TRUE(read->GameMenuItems.empty());
    EXPECT_EQ(read->Cards.count(), 3);
}

TEST(ProjectReader, VersionFiveIsRefused)
{
    const ProjectPtr project = richProject();
    QByteArray file = fileOf(*project);
    // The version byte follows the about text, the window size and the start card.
    const GameSettings& settings = project->Settings;
    // The texts count in UTF-8 bytes, not characters. With both of them empty the sum would be 19.
    const qsizetype at = 2 + 2 + 4 + 3 + 1 + settings.VerText.toUtf8().size() + 3 + 1
        + settings.AboutTXT.toUtf8().size() + 1 + 2;
    // Guards the sum above: if the layout shifts, the test stops before altering some other byte.
    ASSERT_EQ(file.at(at), 4);
    file[at] = 5;
    ProjectReader reader(file);
    EXPECT_FALSE(reader.ReadSettings());
    const ProjectReadResult& read = reader.read();
    EXPECT_FALSE(read.project);
    EXPECT_FALSE(read.stylesDropped);
    EXPECT_EQ(read.problem.message, QStringLiteral("This project is too new for this version of Viririv to open."));
    EXPECT_EQ(read.problem.explanation, QStringLiteral("Please obtain an updated version and try again."));
}

TEST(ProjectReader, VersionThreeDropsStylesKnownFromItsSettings)
{
    const QByteArray card = OldProjectFile::card(3, "Hello\rthere", {"Yes", "No"});
    const QByteArray file = OldProjectFile::file(3, {card}, QByteArray());

    // ReadSettings already tells that styles will be dropped, while the project stays null until
    // read() goes on with the same reader.
    ProjectReader reader(file);
    ASSERT_TRUE(reader.ReadSettings());
    EXPECT_TRUE(reader.result().stylesDropped);
    EXPECT_FALSE(reader.result().project);
    const ProjectPtr read = reader.read().project;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Settings.FileVersion, 3);
    EXPECT_TRUE(read->Settings.HasGameMenu);
    // The sprite and the script checked below aren't among the arguments; OldProjectFile supplies
    // them.
    ASSERT_EQ(read->Sprites.count(), 1);
    EXPECT_FALSE(read->Sprites[1]->scrambled);
    ASSERT_EQ(read->Cards.count(), 1);
    const QVCard& first = *read->Cards[1];
    EXPECT_EQ(plainTextOf(first), QStringLiteral("Hello\rthere"));
    EXPECT_EQ(first.NumButtons, 2);
    EXPECT_EQ(first.Buttons[2]->Caption, QStringLiteral("No"));
    EXPECT_EQ(first.Scripts[0], QByteArray("BEEP"));
    EXPECT_EQ(first.BGColor, QColor(255, 255, 255));
}

TEST(ProjectReader, VersionsZeroAndOneAreMacRoman)
{
    struct Case {
        int version;
        int fileVersion;
    };
    // Versions -1 and 0 both read as file version 0. The byte 8E is an e with an acute accent in
    // MacRoman, which both the card text and the button caption must show.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}}) {
        const QByteArray card = OldProjectFile::card(c.version, "Caf\x8E", {"R\x8Esum\x8E"});
        const ProjectReadResult result = readFile(OldProjectFile::file(c.version, {card}, QByteArray()));
        const ProjectPtr read = result.project;
        ASSERT_TRUE(read) << c.version;
        EXPECT_EQ(read->Settings.FileVersion, c.fileVersion);
        EXPECT_EQ(read->Settings.WindowSize, 1);
        EXPECT_FALSE(read->Settings.HasGameMenu);
        EXPECT_EQ(read->Settings.GameMenuName, QStringLiteral("Game"));
        EXPECT_EQ(plainTextOf(*read->Cards[1]), QStringLiteral("Caf\u00e9")) << c.version;
        EXPECT_EQ(read->Cards[1]->Buttons[1]->Caption, QStringLiteral("R\u00e9sum\u00e9")) << c.version;
        EXPECT_TRUE(result.stylesDropped) << c.version;
    }
}

TEST(ProjectReader, ShortGlobalScriptSectionIsPadded)
{
    // The last argument is the highest script index in the file, here 13. The reader must still
    // give 21 entries, with 14 to 20 empty, so that index 20 can be used whatever the file held.
    const QByteArray file = OldProjectFile::file(4, {OldProjectFile::card(4, {}, {})}, QByteArray(), 13);
    const ProjectPtr read = readFile(file).project;
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GlobalScripts.size(), 21u);
    EXPECT_EQ(read->GlobalScripts[13], QByteArray("G13"));
    for (size_t i = 14; i <= 20; ++i)
        EXPECT_TRUE(read->GlobalScripts[i].isEmpty()) << i;
}

TEST(ProjectReader, QuickTimeSoundsAreKnownByTheirFirstBytes)
{
    struct Case {
        QByteArray data;
        bool quickTime;
    };
    // The explicit lengths are needed because the data begins with zero bytes, and the split
    // literals keep \x20 from taking the f as a further hex digit. All 12 bytes count: 1C in place
    // of 20, or a sound of just 8 bytes, isn't recognised.
    const Case cases[] = {
        {QByteArray("\x00\x00\x00\x20" "ftypqt  ", 12), true},
        {QByteArray("\x00\x00\x00\x1C" "ftypqt  ", 12), false},
        {QByteArray("\x00\x00\x00\x20" "ftyp", 8), false},
    };
    for (const Case& c : cases) {
        Project project = *richProject();
        project.Sounds[1]->data = c.data;
        const ProjectPtr read = readFile(fileOf(project)).project;
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Sounds[1]->isQuickTimeSound, c.quickTime) << c.data.toHex().constData();
    }
}

TEST(ProjectReader, OldSyntaxIsConverted)
{
    // The converter leaves the converted flag alone for other scripts; one changed script is
    // enough to mark the whole result.
    ScriptConversion::setConverter([](const QByteArray& script, bool& converted) {
        if (script != "PLAY \"x\"")
            return script;
        converted = true;
        return QByteArray("PLAYSOUND \"x\"");
    });
    Project project = *richProject();
    project.Methods[1]->Script = "PLAY \"x\"";
    const ProjectReadResult result = readFile(fileOf(project));
    const ProjectPtr read = result.project;
    // The converter is set for the whole program, so it is reset before the first ASSERT, which on
    // failure would leave the test and let the converter reach later ones.
    ScriptConversion::setConverter({});
    ASSERT_TRUE(read);
    EXPECT_TRUE(result.converted);
    EXPECT_EQ(read->Methods[1]->Script, QByteArray("PLAYSOUND \"x\""));
}

TEST(ProjectReader, DamagedContentIsRefused)
{
    struct Case {
        const char* name;
        QByteArray file;
        QString detail;
    };
    const QByteArray goodCard = OldProjectFile::card(4, {}, {});
    BinaryStream hugeCount;
    // With no cards the helper's file ends in its two-byte sound count, which is replaced by 65535
    // with no sound after it.
    hugeCount.Write(OldProjectFile::file(4, {}, QByteArray()).chopped(2));
    hugeCount.WriteUInt16(65535);  // sounds
    // Chopping the card before the file is built shortens the record itself, so the fault lies in
    // the card and not in the end of the file.
    const Case cases[] = {
        {"sprite picture", OldProjectFile::file(4, {goodCard}, QByteArray("garbage")),
         QStringLiteral("The picture of sprite 1 cannot be read")},
        {"card record", OldProjectFile::file(4, {goodCard.chopped(1)}, QByteArray()),
         QStringLiteral("Card 1 is damaged: its record is shorter than its fields.")},
        {"sound count", hugeCount.data(), QStringLiteral("The file is too short to hold its 65535 sounds.")},
        {"empty file", QByteArray(), QStringLiteral("The file ends inside its settings.")},
        {"no cards", OldProjectFile::file(4, {}, QByteArray()), QStringLiteral("It claims to have no cards.")},
    };
    for (const Case& c : cases) {
        const ProjectReadResult read = readFile(c.file);
        EXPECT_FALSE(read.project) << c.name;
        EXPECT_EQ(read.problem.message, kCorruption) << c.name;
        const QString& detail = read.problem.explanation;
        // The explanation goes on after the detail, so only its two ends are compared.
        EXPECT_TRUE(detail.startsWith(c.detail)) << qPrintable(detail);
        EXPECT_TRUE(detail.endsWith(QStringLiteral("The project was not opened."))) << qPrintable(detail);
    }
}

TEST(ProjectReader, FixtureCorpus)
{
    // The corpus is optional: without the variable or a .qvproj file the test is skipped, not
    // failed.
    const QString folder = qEnvironmentVariable("VIRIRIV_FIXTURE_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "VIRIRIV_FIXTURE_DIR is not set";
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.qvproj")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "no .qvproj files in " << qPrintable(folder);
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        const QByteArray bytes = file.readAll();
        const ProjectReadResult result = readFile(bytes);
        const ProjectPtr read = result.project;
        // ASSERT, because read is dereferenced next; the first file that can't be read therefore
        // ends the loop.
        ASSERT_TRUE(read) << qPrintable(name) << ": " << qPrintable(result.problem.message) << " "
                          << qPrintable(result.problem.explanation);
        // Only version 4 has to save back unchanged; older files just have to open.
        if (read->Settings.FileVersion == 4) {
            EXPECT_EQ(fileOf(*read), bytes) << qPrintable(name) << " does not save back byte for byte";
        }
    }
}
