/*
 * Tests how the editor's preferences are read from and written to one small binary file, byte by
 * byte. The fixture works in a temporary folder with a fixed screen and font list, and
 * PreferencesFile moves values between that file and the shared prefs() object. Read covers
 * several paths: no file yet, the current form, an earlier or later version, a cut or damaged
 * file, and an older form kept as resources, which is migrated and written back. Most tests change
 * prefs() between Write and Read, so that a value found afterwards must have come from the file.
 */
#include "shell/preferencesfile.h"

#include "../framework/resourceforkbuilder.h"
#include "framework/files/extendedattributes.h"
#include "framework/core/platform.h"
#include "framework/files/resourcemap.h"
#include "framework/files/resourcesource.h"
#include "support/scripteddialogs.h"
#include "framework/windows/windowmodule.h"
#include "shell/app.h"
#include "shell/editorpreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {
using Place = std::array<qint32, 4>;

// The preferences the fixture's file reads into and writes from.
EditorPreferences& prefs()
{
    // One object lives through the whole run, so the fixture has to reset it for each test.
    static EditorPreferences values;
    return values;
}
ScriptedDialogs& dialogs() { return ScriptedDialogs::instance(); }

const QString damagedNote = QStringLiteral(
    "The preferences file is damaged. Default values have been used for the settings that could not be read.");

// Resources held in memory, by type and number.
class MemoryResources : public ResourceSource {
public:
    MemoryResources& add(const QByteArray& type, qint16 id, const QByteArray& data)
    {
        resources_.insert({type, id}, data);
        return *this;
    }
    // An absent resource gives nullopt, which is not the same as one that is there but empty; the
    // migration tests use both.
    std::optional<QByteArray> Resource(const QByteArray& type, qint16 id) const override
    {
        const auto found = resources_.constFind({type, id});
        if (found == resources_.constEnd())
            return std::nullopt;
        return *found;
    }

private:
    QMap<QPair<QByteArray, qint16>, QByteArray> resources_;
};

// Takes values from 0 to 255 as ints, so that bytes such as 0xFF can be written in a list without
// a cast for each.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result += char(value);
    return result;
}

class PreferencesFileTest : public ::testing::Test {
protected:
    PreferencesFileTest() : file(dir.filePath(QStringLiteral("Viririv Preferences")))
    {
        // The expected places and fonts below depend on these values: the window limits follow
        // from the screen size, and a font name that is not in this list counts as not installed.
        Platform::overrides().mainScreenSize = QSize(1280, 1024);
        Platform::overrides().installedFonts = QStringList{QStringLiteral("Lucida Grande"), QStringLiteral("Courier")};
        prefs() = EditorPreferences();
    }

    PreferencesFile preferences()
    {
        // Each call builds a new object over the same file and values, so nothing can pass from a
        // Write to a Read except through the file. The two functions supply the application's
        // defaults and decide whether a font is installed, ignoring case.
        return PreferencesFile(file, prefs(), {[this] { setDefaults(); }, [](const QString& font) {
                                          return Platform::installedFonts().contains(font, Qt::CaseInsensitive);
                                      }});
    }

    // The application's defaults on a 1280 by 1024 screen.
    void setDefaults()
    {
        // Lets tests tell whether the defaults were asked for, and how often.
        ++defaultsApplied;
        prefs().editor.DefaultCards = 100;
        prefs().editor.showvars = true;
        prefs().editor.filterFull = true;
        prefs().scriptEditor.Scriptsize = 11;
        prefs().scriptEditor.Scriptfont = QStringLiteral("Lucida Grande");
        // The place is centred: (1280 - 460) / 2 is 410 and (1024 - 380) / 2 is 322.
        prefs().scriptEditor.HelpPos = {410, 322, 460, 380};
        prefs().MultipleErrors = false;
        prefs().autosaverun = false;
    }

    QByteArray contents() const
    {
        QByteArray data;
        file.readAll(data);
        return data;
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void writeContents(const QByteArray& data) { ASSERT_TRUE(file.writeAll(data)); }

    // Must stay ahead of the file, whose path is made from it in the constructor.
    QTemporaryDir dir;
    FolderItem file;
    int defaultsApplied = 0;
};

// The first start on a 1280 by 1024 screen.
const QByteArray firstStart = QByteArray(1, char(1)) + QByteArray(32, '\0')
    + bytes({1, 1, 0x00, 0x64, 0x01, 0x9A, 0x01, 0x42, 0x01, 0xCC, 0x01, 0x7C, 11, 13})
    + QByteArray("Lucida Grande") + bytes({0, 0});

TEST_F(PreferencesFileTest, FirstStartTakesTheDefaultsAndWritesThem)
{
    preferences().Read();
    EXPECT_EQ(defaultsApplied, 1);
    // The layout in numbers: one version byte, 32 bytes for four palettes of four 16-bit values,
    // two flags, the card count, the reference window, script size and font length make 47 bytes.
    // The 13 letters of the font name and two more flags follow, 62 in all. Numbers are stored
    // high byte first, so 0x01 0x9A is 410.
    EXPECT_EQ(contents(), firstStart);
    EXPECT_EQ(contents().size(), 49 + 13);
    // The palettes stay empty in memory although zeros were written for them, as the file just
    // made is not read back.
    EXPECT_TRUE(prefs().editor.ToolbarPos.isEmpty());
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(PreferencesFileTest, WrittenValuesReadBack)
{
    prefs().editor.ToolbarPos = QStringLiteral("12,40,180,420");
    prefs().editor.InfoPos = QStringLiteral("-4,22,180,400");
    prefs().editor.PropPos = QStringLiteral("20,64,180,420");
    prefs().editor.showvars = false;
    prefs().editor.filterFull = true;
    prefs().editor.DefaultCards = 65535;
    prefs().scriptEditor.HelpPos = {-50, 30, 500, 400};
    prefs().scriptEditor.Scriptsize = 14;
    prefs().scriptEditor.Scriptfont = QStringLiteral("Courier");
    prefs().MultipleErrors = true;
    prefs().autosaverun = true;
    ASSERT_TRUE(preferences().Write());
    // Byte 0 is the version, so the first palette fills bytes 1 to 8; its height of 420 is 0x01A4.
    EXPECT_EQ(contents().mid(1, 8), bytes({0, 12, 0, 40, 0, 180, 0x01, 0xA4}));
    EXPECT_EQ(file.MacType().isEmpty() || file.MacType() == QStringLiteral("pref"), true);

    // Keeps the expected values, as prefs() is now emptied to make sure that they return from the
    // file.
    const EditorPreferences written = prefs();
    prefs() = EditorPreferences();
    prefs().editor.ToolbarPos.clear();
    preferences().Read();
    EXPECT_EQ(prefs().editor.ToolbarPos, QStringLiteral("12,40,180,420"));
    EXPECT_EQ(prefs().editor.InfoPos, QStringLiteral("-4,22,180,400"));
    // This palette was never set. It is written as four zeros and comes back as text made of them,
    // not as an empty string.
    EXPECT_EQ(prefs().editor.MediaPos, QStringLiteral("0,0,0,0"));
    EXPECT_EQ(prefs().editor.PropPos, QStringLiteral("20,64,180,420"));
    EXPECT_EQ(prefs().editor.showvars, written.editor.showvars);
    EXPECT_EQ(prefs().editor.filterFull, written.editor.filterFull);
    EXPECT_EQ(prefs().editor.DefaultCards, written.editor.DefaultCards);
    EXPECT_EQ(prefs().scriptEditor.HelpPos, written.scriptEditor.HelpPos);
    EXPECT_EQ(prefs().scriptEditor.Scriptsize, written.scriptEditor.Scriptsize);
    EXPECT_EQ(prefs().scriptEditor.Scriptfont, written.scriptEditor.Scriptfont);
    EXPECT_EQ(prefs().MultipleErrors, written.MultipleErrors);
    EXPECT_EQ(prefs().autosaverun, written.autosaverun);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(PreferencesFileTest, ValuesBeyondTheFieldsAreHeldAtTheirLimits)
{
    // Left and top are signed 16-bit values, so 40000 is held at 32767 and -40000 at -32768. Width
    // and height are unsigned: -5 becomes 0 and 70000 becomes 65535.
    prefs().editor.ToolbarPos = QStringLiteral("40000,-40000,-5,70000");
    prefs().scriptEditor.Scriptsize = 300;
    // The length of the font name has one byte. This letter takes two bytes in UTF-8, so 127 of
    // them fill 254 bytes and a 128th would go past 255; the name is cut between letters, never
    // inside one.
    prefs().scriptEditor.Scriptfont = QString(200, QChar(0xE9));
    ASSERT_TRUE(preferences().Write());
    EXPECT_EQ(contents().mid(1, 8), bytes({0x7F, 0xFF, 0x80, 0x00, 0, 0, 0xFF, 0xFF}));
    preferences().Read();
    EXPECT_EQ(prefs().scriptEditor.Scriptsize, 255);
    EXPECT_EQ(prefs().scriptEditor.Scriptfont, QString(127, QChar(0xE9)));
}

TEST_F(PreferencesFileTest, AVersionZeroFileLacksOnlyTheAutoSaveValue)
{
    // Without the last byte the file ends with the flag for multiple errors, at offset 60. For
    // version 0 that is complete, so no note is shown, while a version 1 file of this length
    // counts as damaged. The next Write brings it to version 1 and full length.
    QByteArray version0 = firstStart.left(firstStart.size() - 1);
    version0[0] = 0;
    version0[34] = 0;                  // filter windows at full size: off
    version0[version0.size() - 1] = 1; // show multiple compile errors
    writeContents(version0);
    preferences().Read();
    EXPECT_FALSE(prefs().editor.filterFull);
    EXPECT_TRUE(prefs().MultipleErrors);
    EXPECT_FALSE(prefs().autosaverun);
    EXPECT_TRUE(dialogs().shown().empty());
    ASSERT_TRUE(preferences().Write());
    EXPECT_EQ(contents().size(), firstStart.size());
    EXPECT_EQ(contents()[0], char(1));
}

TEST_F(PreferencesFileTest, AVersionTwoFileIsIgnoredUntilTheNextWrite)
{
    QByteArray version2 = firstStart;
    version2[0] = 2;
    // Low byte of the first palette's left edge, which would then read as 10.
    version2[2] = 10; // a tool palette left that must not be taken
    writeContents(version2);
    preferences().Read();
    EXPECT_EQ(defaultsApplied, 1);
    EXPECT_TRUE(prefs().editor.ToolbarPos.isEmpty());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown().front().icon, DialogBackend::Icon::None);
    EXPECT_EQ(dialogs().shown().front().text, QStringLiteral("The preferences file is too new and has been ignored."));
    // Reading leaves the newer file as it is; only an explicit Write replaces it.
    EXPECT_EQ(contents(), version2);
    ASSERT_TRUE(preferences().Write());
    EXPECT_EQ(contents(), firstStart);
}

TEST_F(PreferencesFileTest, TheReferenceWindowIsKeptOnTheMainScreen)
{
    struct Case {
        Place stored;
        Place read;
        bool damaged;
    };
    // A window too far right or down is pulled back until 10 pixels remain on the screen: 3000
    // becomes 1280 - 10 and 2000 becomes 1024 - 10, without a note. To the left, -50 is kept,
    // since 410 of its 460 pixels still show. At -460 the right edge is at 0 and nothing shows, so
    // the default place is taken and the file counts as damaged, as it does for a window without
    // size.
    const Case cases[] = {
        {{3000, 40, 460, 380}, {1270, 40, 460, 380}, false},
        {{-50, 2000, 460, 380}, {-50, 1014, 460, 380}, false},
        {{-460, 40, 460, 380}, {410, 322, 460, 380}, true}, // wholly left of the screen
        {{10, 10, 0, 0}, {410, 322, 460, 380}, true},       // never usable
    };
    // Gives the other fields valid values, so that a note can come only from the window's place.
    setDefaults();
    for (const Case& c : cases) {
        dialogs().reset();
        prefs().scriptEditor.HelpPos = c.stored;
        ASSERT_TRUE(preferences().Write());
        prefs().scriptEditor.HelpPos = {};
        preferences().Read();
        EXPECT_EQ(prefs().scriptEditor.HelpPos, c.read) << c.stored[0] << "," << c.stored[1];
        EXPECT_EQ(dialogs().texts().contains(damagedNote), c.damaged) << c.stored[0];
    }
}

// Offsets in the first-start file: 33 show variables, 34 filter, 35-36 cards,
// 37-44 reference window, 45 script size, 46 font length, 47-59 font name,
// 60 multiple errors, 61 auto-save.
struct TruncatedCase {
    const char* name;
    int kept;
    std::function<void(const EditorPreferences&)> check;
};

// GoogleTest finds this function by its name and prints the case by it instead of dumping its
// bytes.
void PrintTo(const TruncatedCase& c, std::ostream* out) { *out << c.name; }

class TruncatedFiles : public PreferencesFileTest, public ::testing::WithParamInterface<TruncatedCase> {};

TEST_P(TruncatedFiles, KeepWhatTheyHoldAndDefaultTheRest)
{
    // A file whose every value differs from the defaults.
    prefs() = EditorPreferences();
    prefs().editor.ToolbarPos = QStringLiteral("1,2,300,400");
    prefs().editor.showvars = false;
    prefs().editor.filterFull = false;
    prefs().editor.DefaultCards = 7;
    prefs().scriptEditor.HelpPos = {5, 6, 300, 200};
    prefs().scriptEditor.Scriptsize = 20;
    prefs().scriptEditor.Scriptfont = QStringLiteral("Courier");
    prefs().MultipleErrors = true;
    prefs().autosaverun = true;
    ASSERT_TRUE(preferences().Write());
    writeContents(contents().left(GetParam().kept));
    // The remaining fields still hold the values just written. If a check finds a default in one
    // of them, Read must have put it there.
    prefs().editor.ToolbarPos.clear();

    preferences().Read();
    GetParam().check(prefs());
    EXPECT_EQ(dialogs().texts(), QStringList{damagedNote});
}

// With the seven letters of "Courier" the whole file has 56 bytes. Keeping 12 leaves the first
// palette whole and cuts the second; 36 leaves one of the two bytes of the card count; 50 leaves
// three letters of the name, which is then dropped as a whole; 55 lacks only the last flag. A
// field that is cut takes its default, and so do those after it, while those before it are kept.
INSTANTIATE_TEST_SUITE_P(
    PreferencesFile, TruncatedFiles,
    ::testing::Values(
        TruncatedCase{"Empty", 0,
                      [](const EditorPreferences& p) {
                          EXPECT_EQ(p.editor.DefaultCards, 100);
                          EXPECT_TRUE(prefs().editor.ToolbarPos.isEmpty());
                      }},
        TruncatedCase{"InsideThePalettes", 12,
                      [](const EditorPreferences& p) {
                          EXPECT_EQ(prefs().editor.ToolbarPos, QStringLiteral("1,2,300,400"));
                          EXPECT_TRUE(prefs().editor.InfoPos.isEmpty());
                          EXPECT_TRUE(p.editor.showvars);
                      }},
        TruncatedCase{"InsideTheCards", 36,
                      [](const EditorPreferences& p) {
                          EXPECT_FALSE(p.editor.filterFull);
                          EXPECT_EQ(p.editor.DefaultCards, 100);
                          EXPECT_EQ(p.scriptEditor.Scriptfont, QStringLiteral("Lucida Grande"));
                      }},
        TruncatedCase{"InsideTheFontName", 50,
                      [](const EditorPreferences& p) {
                          EXPECT_EQ(p.scriptEditor.Scriptsize, 20);
                          EXPECT_EQ(p.scriptEditor.Scriptfont, QStringLiteral("Lucida Grande"));
                          EXPECT_FALSE(p.MultipleErrors);
                      }},
        TruncatedCase{"WithoutTheLastByte", 55, [](const EditorPreferences& p) {
                          EXPECT_EQ(p.scriptEditor.Scriptfont, QStringLiteral("Courier"));
                          EXPECT_TRUE(p.MultipleErrors);
                          EXPECT_FALSE(p.autosaverun);
                      }}));

TEST_F(PreferencesFileTest, EveryCutOfTheFileLoads)
{
    ASSERT_TRUE(preferences().Write());
    const QByteArray whole = contents();
    // Stops one short of the full length, because only a cut file brings the note. Whatever the
    // cut, the font must not be empty and the card count must be at least 1.
    for (int kept = 0; kept < whole.size(); ++kept) {
        dialogs().reset();
        writeContents(whole.left(kept));
        preferences().Read();
        EXPECT_EQ(dialogs().texts(), QStringList{damagedNote}) << kept;
        EXPECT_FALSE(prefs().scriptEditor.Scriptfont.isEmpty()) << kept;
        EXPECT_GE(prefs().editor.DefaultCards, 1) << kept;
    }
}

TEST_F(PreferencesFileTest, OutOfRangeValuesTakeTheirDefaults)
{
    QByteArray bad = firstStart;
    bad[35] = 0; // no cards
    bad[36] = 0;
    bad[45] = 0;      // script size 0
    bad[46] = 0;      // an empty font name
    // The name has to go along with its length of 0. Otherwise its letters would be read as the
    // two flags that follow.
    bad.remove(47, 13);
    writeContents(bad);
    preferences().Read();
    EXPECT_EQ(prefs().editor.DefaultCards, 100);
    EXPECT_EQ(prefs().scriptEditor.Scriptsize, 11);
    EXPECT_EQ(prefs().scriptEditor.Scriptfont, QStringLiteral("Lucida Grande"));
    EXPECT_EQ(dialogs().texts(), QStringList{damagedNote});
}

TEST_F(PreferencesFileTest, AFileThatCannotBeReadIsIgnoredAndCannotBeWritten)
{
    // A folder in the file's place can be neither read nor written as a file, whoever runs the
    // test.
    ASSERT_TRUE(QDir(dir.path()).mkdir(file.Name()));
    preferences().Read();
    EXPECT_EQ(defaultsApplied, 1);
    EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("The preferences file could not be read and has been ignored.")});
    dialogs().reset();
    EXPECT_FALSE(preferences().Write());
    ASSERT_EQ(dialogs().shown().size(), 1u);
    EXPECT_EQ(dialogs().shown().front().icon, DialogBackend::Icon::Caution);
    EXPECT_TRUE(dialogs().shown().front().text.startsWith(QStringLiteral("The preferences could not be saved.")));
}

// The preferences file made a link to a FIFO or a device: neither is read,
// and neither is replaced by the file.
TEST_F(PreferencesFileTest, ALinkToAFifoOrADeviceIsNeitherReadNorReplaced)
{
    const struct {
        const char* name;
        mode_t type;
        const char* reason;
    } cases[] = {{"fifo", S_IFIFO, "Is a FIFO, not a regular file"},
                 {"device", S_IFCHR, "Is a device, not a regular file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray node = QFile::encodeName(dir.filePath(QString::fromLatin1(c.name)));
        // Only root makes device nodes; this one stands for the null device.
        const int made = c.type == S_IFIFO ? ::mkfifo(node.constData(), 0666)
                                           : ::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3));
        // Without the right to make device nodes this case is passed over; a FIFO needs no such
        // right, so failing to make one fails the test.
        if (made != 0 && c.type == S_IFCHR)
            continue;
        ASSERT_EQ(made, 0);
        // Clears the link left by the round before, as QFile::link does not replace an existing
        // name.
        QFile::remove(file.path());
        ASSERT_TRUE(QFile::link(QFile::decodeName(node), file.path()));
        dialogs().reset();
        // Opening a FIFO for reading normally waits for a writer, so a Read that did not look at
        // the type first could hang here.
        preferences().Read();
        EXPECT_EQ(dialogs().texts(),
                  QStringList{QStringLiteral("The preferences file could not be read and has been ignored.")});
        dialogs().reset();
        EXPECT_FALSE(preferences().Write());
        EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("The preferences could not be saved.\n\n")
                                                 + QString::fromLatin1(c.reason)});
        struct stat info = {};
        // Asks about the node itself, not the link: its type must be unchanged, and the link must
        // still be a link.
        ASSERT_EQ(::stat(node.constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.type);
        EXPECT_TRUE(QFileInfo(file.path()).isSymLink());
    }
}

TEST_F(PreferencesFileTest, TheOlderFormIsMigrated)
{
    writeContents(QByteArray());
    MemoryResources resources;
    // The tool palette is taken from number 129, not 128. "FONT" holds the size under 128 and the
    // name under 129; a size of 0 becomes 10, and a font that is not installed becomes Monaco. The
    // reference window is pulled in as in the current form, from 3000 to 1270, while its top of
    // -20 is kept.
    resources.add("TOOL", 129, "20,64,180,420")
        .add("TOOL", 128, "1,1,1,1")
        .add("INFO", 128, "-4,22,180,400")
        .add("FILT", 128, "1")
        .add("CARD", 128, "250")
        .add("HELP", 128, "3000,-20,500,420")
        .add("FONT", 128, "0")
        .add("FONT", 129, "Missing Font")
        .add("ERRS", 128, "1");
    prefs().autosaverun = false;
    preferences().Migrate(resources);

    EXPECT_EQ(prefs().editor.ToolbarPos, QStringLiteral("20,64,180,420"));
    EXPECT_EQ(prefs().editor.InfoPos, QStringLiteral("-4,22,180,400"));
    EXPECT_TRUE(prefs().editor.MediaPos.isEmpty());
    EXPECT_TRUE(prefs().editor.showvars); // no "VARS"
    EXPECT_TRUE(prefs().editor.filterFull);
    EXPECT_EQ(prefs().editor.DefaultCards, 250);
    EXPECT_EQ(prefs().scriptEditor.HelpPos, (Place{1270, -20, 500, 420}));
    EXPECT_EQ(prefs().scriptEditor.Scriptsize, 10);
    EXPECT_EQ(prefs().scriptEditor.Scriptfont, QStringLiteral("Monaco"));
    EXPECT_TRUE(prefs().MultipleErrors);
    EXPECT_FALSE(prefs().autosaverun);
    // The older form has defaults of its own, so the application's are not asked for.
    EXPECT_EQ(defaultsApplied, 0);
    // Migrate also writes the file in the current form: 49 bytes plus the six letters of "Monaco".
    EXPECT_EQ(contents().size(), 49 + 6);
    EXPECT_EQ(contents()[0], char(1));
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(PreferencesFileTest, TheOlderFormsOwnDefaults)
{
    writeContents(QByteArray());
    MemoryResources resources;
    // Defaults apply per resource: "many" is no number and gives 100 cards, and an empty "HELP"
    // gives the centred place. Without "FILT" the filter setting is off, whereas without "VARS"
    // variables are shown. The name "courier" matches the installed font despite its case and
    // keeps its own spelling.
    resources.add("VARS", 128, "0").add("CARD", 128, "many").add("FONT", 129, "courier").add("HELP", 128, "");
    preferences().Migrate(resources);
    EXPECT_FALSE(prefs().editor.showvars);
    EXPECT_FALSE(prefs().editor.filterFull); // no "FILT"
    EXPECT_EQ(prefs().editor.DefaultCards, 100);
    EXPECT_EQ(prefs().scriptEditor.HelpPos, (Place{410, 322, 460, 380}));
    EXPECT_EQ(prefs().scriptEditor.Scriptsize, 10); // no "FONT" 128
    EXPECT_EQ(prefs().scriptEditor.Scriptfont, QStringLiteral("courier"));
    EXPECT_FALSE(prefs().MultipleErrors);
}

TEST_F(PreferencesFileTest, AnOlderFormFileWithItsForkBecomesACurrentFormFile)
{
    writeContents(QByteArray("old data fork"));
    ResourceForkBuilder fork;
    fork.add("CARD", 128, "300");
    fork.add("FONT", 129, "Courier");
    // The resources lie in a companion beside the file, in AppleDouble form. One Read takes them
    // over, replaces the old data with the current form and removes the companion.
    ASSERT_TRUE(ResourceMap::companionOf(file).writeAll(ResourceForkBuilder::appleDouble(fork.fork())));

    preferences().Read();
    EXPECT_EQ(prefs().editor.DefaultCards, 300);
    EXPECT_EQ(prefs().scriptEditor.Scriptfont, QStringLiteral("Courier"));
    EXPECT_FALSE(ResourceMap::companionOf(file).Exists());
    EXPECT_EQ(contents().size(), 49 + 7);
    EXPECT_TRUE(dialogs().shown().empty());

    // Spoils the value in memory, so that the second Read has to find 300 in the new file.
    prefs().editor.DefaultCards = 0;
    preferences().Read();
    EXPECT_EQ(prefs().editor.DefaultCards, 300);
}

TEST_F(PreferencesFileTest, ADamagedForkGivesTheOlderFormsDefaultsAndANote)
{
    writeContents(QByteArray());
    QByteArray broken = ResourceForkBuilder().fork();
    // Cuts the end off an otherwise empty fork. The migration still goes through with the older
    // form's defaults, but the user is told.
    broken.chop(3);
    ASSERT_TRUE(ResourceMap::companionOf(file).writeAll(ResourceForkBuilder::appleDouble(broken)));
    preferences().Read();
    EXPECT_EQ(prefs().editor.DefaultCards, 100);
    EXPECT_EQ(prefs().scriptEditor.Scriptfont, QStringLiteral("Monaco"));
    EXPECT_EQ(dialogs().texts(), QStringList{damagedNote});
    EXPECT_FALSE(ResourceMap::companionOf(file).Exists());
    EXPECT_EQ(contents()[0], char(1));
}

TEST_F(PreferencesFileTest, TheCurrentFormWinsOverAStrayOlderCompanion)
{
    setDefaults();
    prefs().editor.DefaultCards = 300;
    ASSERT_TRUE(preferences().Write());
    const QByteArray written = contents();
    ResourceForkBuilder fork;
    // A card count that differs from the file's own, so that taking it by mistake would show.
    fork.add("CARD", 128, "5");
    ASSERT_TRUE(ResourceMap::companionOf(file).writeAll(ResourceForkBuilder::appleDouble(fork.fork())));

    prefs().editor.DefaultCards = 0;
    preferences().Read();
    EXPECT_EQ(prefs().editor.DefaultCards, 300);
    // The file is not rewritten either, as nothing needed migrating.
    EXPECT_EQ(contents(), written);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(PreferencesFileTest, WithoutExtendedAttributesTheWrittenFileKeepsItsTypeAndReadsBack)
{
    setDefaults();
    prefs().editor.DefaultCards = 300;
    ExtendedAttributes::off() = true;
    ASSERT_TRUE(preferences().Write());
    // Asked for while attributes are still off, so the type cannot come from one.
    const QString type = file.MacType();
    prefs().editor.DefaultCards = 0;
    preferences().Read();
    // The switch is shared by the whole program, so it is turned back before the checks.
    ExtendedAttributes::off() = false;
    EXPECT_EQ(type, QStringLiteral("pref"));
    EXPECT_EQ(prefs().editor.DefaultCards, 300);
    EXPECT_TRUE(dialogs().shown().empty());
}

TEST_F(PreferencesFileTest, ACompanionWithoutItsFileIsNoOlderForm)
{
    // With no file beside it the companion is not migrated: the result is the same as on a first
    // start, and the companion is removed.
    ASSERT_TRUE(ResourceMap::companionOf(file).writeAll(ResourceForkBuilder::appleDouble(ResourceForkBuilder().fork())));
    preferences().Read();
    EXPECT_EQ(contents(), firstStart);
    EXPECT_FALSE(ResourceMap::companionOf(file).Exists());
}

// The application's own defaults and file location.
TEST(PreferencesFileOfTheApp, FirstStartWritesTheDefaultsToTheUsersFolder)
{
    QTemporaryDir home;
    // The variable belongs to the whole process and is put back at the end. The checks in between
    // use EXPECT, which goes on after a failure, so that line is still reached.
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    Platform::overrides().mainScreenSize = QSize(1280, 1024);
    App app;
    app.preferences() = EditorPreferences();

    PreferencesFile::read(app);
    QByteArray written;
    EXPECT_TRUE(PreferencesFile::location().path().startsWith(home.path()));
    EXPECT_TRUE(PreferencesFile::location().readAll(written));
    // The same bytes as with the fixture's defaults, which ties setDefaults() above to what the
    // application really uses.
    EXPECT_EQ(written, firstStart);
    qputenv("HOME", previousHome);
}
}
