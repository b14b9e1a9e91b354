/*
 * Builds the fixture game through the compile dialog and checks what reaches the disk: the Mac
 * bundle, the Windows folder, the zip archive, and what a rebuild may replace. The fixture's
 * compile() queues the save answers and presses Compile; it returns null when the build completed
 * and closed the dialog, and the dialog itself when the build was refused or cancelled. Results
 * are compared as tree() listings, with modes and with "#" for the numbers in picture and movie
 * names. The temporary folder, the log of scripted dialogs, the player's folder and PATH are
 * shared, so loops reset the log before they read dialogs by position.
 */
#include "buildfixture.h"

#include "gamebuild/bundlefiles.h"
#include "gamebuild/gamebuild.h"
#include "gamebuild/zipentries.h"
#include "gamebuild/zipgame.h"
#include "support/openwindow.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

namespace {

using GameBuildTest = BuildTest;

// The game's picture and movie files beside its data file.
QStringList resources(const QString& prefix)
{
    // Entries in the form tree() gives them: the numbers become "#", and 644 is what umask 022
    // leaves of 666. The list is not in sorted order, as .png comes before .mov, so callers sort
    // after adding it to theirs.
    QStringList entries;
    for (int i = 0; i < 5; ++i)
        entries << prefix + QStringLiteral("/#.png 644");
    entries << prefix + QStringLiteral("/#.mov 644");
    return entries;
}

TEST_F(GameBuildTest, TheMacBundleHasTheDocumentedTree)
{
    // The project file need not exist; its path alone decides which name and folder the save
    // dialog suggests.
    game.project->MyDocument = FolderItem(path(QStringLiteral("Treasure Hunt.qvproj")));
    game.project->Settings.Ver1 = 1;
    game.project->Settings.Ver2 = 2;
    game.project->Settings.Ver3 = 3;
    game.project->Settings.VerText = QStringLiteral("Tom & Jerry <2>");
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Hunt")}), nullptr);
    // Checked before the log is indexed below. On failure the texts shown say which unexpected
    // dialog came up.
    ASSERT_EQ(dialogs().shown().size(), 1u) << dialogs().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::SaveFile);
    EXPECT_EQ(dialogs().shown()[0].suggestedName, path(QStringLiteral("Treasure Hunt.app")));
    EXPECT_EQ(dialogs().shown()[0].text, QStringLiteral("Save compiled Macintosh game as:"));

    // The game was saved as "Hunt", and the build adds ".app". The whole temporary folder is
    // compared, so a leftover or misplaced file fails the test as much as one that is absent.
    QStringList expected{QStringLiteral("Hunt.app/ 755"),
                         QStringLiteral("Hunt.app/.viririv-build 644"),
                         QStringLiteral("Hunt.app/Contents/ 755"),
                         QStringLiteral("Hunt.app/Contents/Info.plist 644"),
                         QStringLiteral("Hunt.app/Contents/MacOS/ 755"),
                         QStringLiteral("Hunt.app/Contents/MacOS/RuntimeMac 755"),
                         QStringLiteral("Hunt.app/Contents/PkgInfo 644"),
                         QStringLiteral("Hunt.app/Contents/Resources/ 755"),
                         QStringLiteral("Hunt.app/Contents/Resources/viririv.dat 644")};
    expected += resources(QStringLiteral("Hunt.app/Contents/Resources"));
    expected.sort();
    EXPECT_EQ(tree(dir.path()), expected);

    const QString contents = path(QStringLiteral("Hunt.app/Contents/"));
    EXPECT_EQ(bytes(contents + QStringLiteral("PkgInfo")), QByteArray("APPLQVqv"));
    // Compared byte for byte. The bundle's name comes without ".app", the version is joined from
    // the three parts, and the free text has & and < and > escaped, without which the file would
    // not be well-formed XML.
    EXPECT_EQ(bytes(contents + QStringLiteral("Info.plist")),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<!DOCTYPE plist SYSTEM \"file://localhost/System/Library/DTDs/PropertyList.dtd\">"
                         "<plist version=\"0.9\"><dict>"
                         "<key>CFBundleExecutable</key><string>RuntimeMac</string>"
                         "<key>CFBundleName</key><string>Hunt</string>"
                         "<key>CFBundleInfoDictionaryVersion</key><string>6.0</string>"
                         "<key>CFBundleVersion</key><string>v1.2.3</string>"
                         "<key>CFBundleDevelopmentRegion</key><string>English</string>"
                         "<key>CFBundlePackageType</key><string>APPL</string>"
                         "<key>CFBundleSignature</key><string>QVqv</string>"
                         "<key>CFBundleGetInfoString</key><string>Tom &amp; Jerry &lt;2&gt;</string>"
                         "</dict></plist>"));
    EXPECT_EQ(bytes(contents + QStringLiteral("MacOS/RuntimeMac")), playerBytes());
    EXPECT_EQ(existingWindow<ProgressWindow>(), nullptr);
}

TEST_F(GameBuildTest, TheWindowsFolderHasTheDocumentedTree)
{
    // The program is named after the folder with ".exe" added, even where the chosen name already
    // ends in it: "Hunt.exe" becomes a folder holding "Hunt.exe.exe".
    const struct {
        const char* saveAs;
        const char* program;
    } cases[] = {{"Treasure Hunt", "Treasure Hunt.exe"}, {"Hunt.exe", "Hunt.exe.exe"}};
    for (const auto& c : cases) {
        dialogs().reset();
        const QString name = QString::fromLatin1(c.saveAs);
        EXPECT_EQ(compile(false, true, false, {name}), nullptr) << c.saveAs;
        ASSERT_FALSE(dialogs().shown().empty());
        // The project has not been saved in a file, so there is no folder to start in, and the
        // suggestion is a bare name instead of a path.
        EXPECT_EQ(dialogs().shown()[0].suggestedName, QStringLiteral("Untitled"));
        QStringList expected{name + QStringLiteral("/ 755"),
                             name + QStringLiteral("/.viririv-build 644"),
                             name + QLatin1Char('/') + QString::fromLatin1(c.program) + QStringLiteral(" 755"),
                             name + QStringLiteral("/Resources/ 755"),
                             name + QStringLiteral("/Resources/GAME.DAT 644")};
        expected += resources(name + QStringLiteral("/Resources"));
        expected.sort();
        // The game of the first case is still in the temporary folder, so the comparison takes in
        // the entries under this case's folder and no others.
        EXPECT_EQ(subtree(name), expected) << c.saveAs;
        EXPECT_EQ(bytes(path(name + QLatin1Char('/') + QString::fromLatin1(c.program))), playerBytes());
    }
}

TEST_F(GameBuildTest, GameNamesFollowTheProjectFileAndTheChosenName)
{
    // The project suffix is removed in upper or lower case, while another suffix such as ".txt"
    // stays part of the name.
    const struct {
        const char* document;  // empty: untitled
        const char* suggested;
    } names[] = {{"", "Untitled"}, {"Treasure Hunt.qvproj", "Treasure Hunt"}, {"Old.QVPROJ", "Old"},
                 {"Notes.txt", "Notes.txt"}};
    for (const auto& n : names) {
        Project project;
        if (*n.document)
            project.MyDocument = FolderItem(path(QString::fromLatin1(n.document)));
        EXPECT_EQ(GameBuild::GameName(project), QString::fromLatin1(n.suggested));
    }
    // ".APP" counts as the bundle suffix too: no second ".app" is added, the folder keeps the
    // spelling chosen, and the name inside the bundle is plain "Hunt".
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Hunt.APP")}), nullptr);
    EXPECT_TRUE(bytes(path(QStringLiteral("Hunt.APP/Contents/Info.plist")))
                    .contains("<key>CFBundleName</key><string>Hunt</string>"));
}

TEST_F(GameBuildTest, OnlyAPreviousBuildIsReplaced)
{
    // A previous Mac build, whose pictures the new one writes under other names.
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Old.app")}), nullptr);
    const QStringList first = tree(path(QStringLiteral("Old.app")));
    // Marks the old data file, so that the comparison of its bytes after the rebuild can tell a
    // replaced file from one left alone.
    FolderItem(path(QStringLiteral("Old.app/Contents/Resources/viririv.dat"))).writeAll("old");
    // Another picture makes the new build differ from the old one. Both listings show pictures as
    // "#", so they match only if the old pictures were removed: one left behind would be an extra
    // entry.
    game.project->Cards[1]->Picture = CompiledGame::gradient(30, 20, 7);
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Old.app")}), nullptr);
    EXPECT_EQ(tree(path(QStringLiteral("Old.app"))), first);
    EXPECT_NE(bytes(path(QStringLiteral("Old.app/Contents/Resources/viririv.dat"))), QByteArray("old"));

    changed = 0;
    // The author's own folder and file, and a folder that merely looks like a
    // game, are never removed.
    QDir(dir.path()).mkpath(QStringLiteral("Look/Resources"));
    // This folder is laid out as a Windows game but lacks the .viririv-build list. The layout
    // alone must not be enough to have it replaced.
    FolderItem(path(QStringLiteral("Look/Resources/GAME.DAT"))).writeAll("mine");
    QDir(dir.path()).mkpath(QStringLiteral("Mine/Resources"));
    FolderItem(path(QStringLiteral("Mine/Resources/notes.txt"))).writeAll("mine");
    FolderItem(path(QStringLiteral("Letter"))).writeAll("mine");
    // Both platforms are tried on "Mine". The Mac build is refused as well, although a new bundle
    // of that name would be called Mine.app: an existing item under the very name chosen counts
    // first, and the message gives that name.
    const struct {
        bool mac;
        const char* saveAs;
        const char* kept;
    } cases[] = {{false, "Mine", "Mine/Resources/notes.txt"}, {true, "Mine", "Mine/Resources/notes.txt"},
                 {true, "Letter", "Letter"}, {false, "Look", "Look/Resources/GAME.DAT"}};
    for (const auto& c : cases) {
        dialogs().reset();
        const QString name = QString::fromLatin1(c.saveAs);
        const QStringList before = tree(dir.path());
        EXPECT_NE(compile(c.mac, !c.mac, false, {name}), nullptr) << c.saveAs;
        // Text 0 is the save prompt and text 1 the refusal. value() yields an empty string when
        // there is no second text, so a build that was not refused fails here instead of reading
        // past the end.
        EXPECT_EQ(dialogs().texts().value(1),
                  QStringLiteral("\u201C%1\u201D is not a game built by Viririv, so it was not replaced.\n\n"
                                 "Choose another name for the game, or move that item away, and try again.")
                      .arg(name));
        // The listing holds names and modes but no contents, which is why the kept file's bytes
        // are compared as well.
        EXPECT_EQ(tree(dir.path()), before) << c.saveAs;
        EXPECT_EQ(bytes(path(QString::fromLatin1(c.kept))), QByteArray("mine"));
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(GameBuildTest, AMissingPlayerIsReportedBeforeAnythingIsWritten)
{
    // A folder that does not exist, so no player can be found. The fixture's destructor resets the
    // setting for the tests that follow.
    RuntimeFiles::setFolder(dir.path() + QStringLiteral("/nowhere"));
    const struct {
        bool mac;
        QString message;
    } cases[] = {{true, QStringLiteral("The runtime data for Macintosh could not be found.")},
                 {false, QStringLiteral("The runtime data for Windows could not be found.")}};
    for (const auto& c : cases) {
        dialogs().reset();
        bool progressClosed = false;
        // Looks for the progress window at the moment the alert appears: it has to be closed by
        // then, not merely by the end of the build.
        dialogs().setOnShow([&](const ScriptedDialogs::Shown& shown) {
            if (shown.kind == ScriptedDialogs::Shown::Kind::Alert)
                progressClosed = existingWindow<ProgressWindow>() == nullptr;
        });
        EXPECT_NE(compile(c.mac, !c.mac, true, {QStringLiteral("Game")}), nullptr);
        // The callback refers to `progressClosed`, which ends with this round of the loop, so it
        // is taken off before then.
        dialogs().setOnShow({});
        EXPECT_EQ(dialogs().texts().value(1), c.message + QStringLiteral("\n\nPlease contact Viririv support."));
        EXPECT_TRUE(progressClosed);
        // Zip was ticked too, so neither a half-built game nor an archive may be there.
        EXPECT_TRUE(tree(dir.path()).isEmpty());
        EXPECT_EQ(existingWindow<ProgressWindow>(), nullptr);
    }
}

TEST_F(GameBuildTest, ACancelledSaveDialogWritesNothing)
{
    // The null name cancels the one save dialog of each platform. Zip is ticked to show that
    // cancelling skips the packing as well.
    for (bool mac : {true, false}) {
        dialogs().reset();
        EXPECT_NE(compile(mac, !mac, true, {QString()}), nullptr);
        EXPECT_EQ(dialogs().shown().size(), 1u);
        EXPECT_TRUE(tree(dir.path()).isEmpty());
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(GameBuildTest, OldStyleSoundsRefuseTheWindowsBuildBeforeItsSaveDialog)
{
    // One sound of the old kind is enough to refuse the build.
    auto old = std::make_shared<QVSound>();
    old->isQuickTimeSound = false;
    game.project->Sounds.append(old);
    EXPECT_NE(compile(false, true, false, {QStringLiteral("Game")}), nullptr);
    // An answer for a save dialog was queued, yet the note is the one text shown: the sounds are
    // checked before a place for the game is asked for.
    EXPECT_EQ(dialogs().texts(),
              QStringList{QStringLiteral("This project contains old-style System 7 sounds, which are not supported on "
                                         "Windows.\n\nConvert the sounds to QuickTime and try again.")});
    EXPECT_TRUE(tree(dir.path()).isEmpty());
}

// Unpacks an archive into a folder with the unzip tool.
bool unzip(const QString& archive, const QString& into)
{
    // The arguments go to the tool as a list, without a shell, so spaces and semicolons in a name
    // need no quoting. A tool that cannot be started makes waitForFinished() return false, which
    // counts as a failure like a non-zero exit code.
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), into});
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

QStringList listing(const QString& archive)
{
    // -Z1 prints the bare entry names, one on each line. A failed run has no report of its own
    // here; it shows as an empty list in the caller's comparison.
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
    process.waitForFinished(60000);
    QStringList names = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    names.sort();
    return names;
}

TEST_F(GameBuildTest, TheZipArchiveHoldsTheGameAndUnpacksToTheSameBytes)
{
    // A small stand-in player keeps the packing quick.
    QTemporaryDir runtime;
    // A script of one line takes the player's place. `runtime` is declared outside the loop
    // because its folder is deleted with it, and the builds of all four cases read the player from
    // there.
    FolderItem(runtime.filePath(QStringLiteral("viririv-player"))).writeAll("#!/bin/sh\n");
    RuntimeFiles::setFolder(runtime.path());
    // The archive's name is the game's without ".app" and without spaces; other characters stay,
    // so "Hunt 1.2" keeps its dot and gives "Hunt1.2.zip". The first two cases share an archive
    // name, so four games and three archives make the 7 items counted at the end.
    const struct {
        bool mac;
        const char* saveAs;
        const char* game;
        const char* archive;
    } cases[] = {{true, "Treasure Hunt.app", "Treasure Hunt.app", "TreasureHunt.zip"},
                 {false, "Treasure Hunt", "Treasure Hunt", "TreasureHunt.zip"},
                 {false, "Hunt 1.2", "Hunt 1.2", "Hunt1.2.zip"},
                 {true, "a;touch pwned", "a;touch pwned.app", "a;touchpwned.zip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveAs);
        QTemporaryDir scratch;
        const QString gameName = QString::fromLatin1(c.game);
        const QString archive = path(QString::fromLatin1(c.archive));
        // An older file of the same name is replaced once the author agrees.
        FolderItem(archive).writeAll("old archive");
        EXPECT_EQ(compile(c.mac, !c.mac, true, {QString::fromLatin1(c.saveAs)}), nullptr);
        // The old file is no archive of this game, so the build asks before replacing it. No
        // answer is queued for that question, and the listing below shows that it then counts as a
        // yes.
        EXPECT_EQ(dialogs().texts(),
                  QStringList({c.mac ? QStringLiteral("Save compiled Macintosh game as:")
                                     : QStringLiteral("Save compiled Windows game as:"),
                               QStringLiteral("\u201C%1\u201D is already beside the game. Replace it with the "
                                              "game\u2019s archive?")
                                   .arg(QString::fromLatin1(c.archive))}));
        // Everything but the list of the built files.
        const QStringList played =
            tree(path(gameName)).filter(QRegularExpression(QStringLiteral("^(?!\\.viririv-build )")));
        QStringList expected;
        // Cuts the mode off a tree() entry at its last space, so names with spaces stay whole:
        // "Treasure Hunt.exe 755" becomes "Treasure Hunt.exe".
        for (const QString& entry : played)
            expected << gameName + QLatin1Char('/') + entry.section(QLatin1Char(' '), 0, -2);
        // The tool lists the game's folder as an entry of its own, while tree() lists what is
        // inside the folder.
        expected << gameName + QLatin1Char('/');
        expected.replaceInStrings(QRegularExpression(QStringLiteral("[0-9]+(\\.(png|mov))$")), QStringLiteral("#\\1"));
        expected.sort();
        QStringList listed = listing(archive);
        listed.replaceInStrings(QRegularExpression(QStringLiteral("[0-9]+(\\.(png|mov))$")), QStringLiteral("#\\1"));
        listed.sort();
        EXPECT_EQ(listed, expected);
        ASSERT_TRUE(unzip(archive, scratch.path()));
        QStringList unpacked = subtree(gameName);
        // The list of built files must be in the game exactly once and is then taken out of the
        // expectation, since the archive leaves it out. What remains has to match the unpacked
        // game in names and modes.
        ASSERT_EQ(unpacked.removeAll(gameName + QStringLiteral("/.viririv-build 644")), 1);
        EXPECT_EQ(tree(scratch.path()), unpacked);
        for (const QString& entry : played) {
            const QString file = entry.section(QLatin1Char(' '), 0, -2);
            if (!file.endsWith(QLatin1Char('/'))) {
                EXPECT_EQ(bytes(scratch.path() + QLatin1Char('/') + gameName + QLatin1Char('/') + file),
                          bytes(path(gameName) + QLatin1Char('/') + file))
                    << file.toStdString();
            }
        }
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pwned"))));
        // Clears the log for the next case, whose texts are compared from the first one on.
        dialogs().reset();
    }
    // Nothing but the games and their archives; the two Treasure Hunt games share theirs.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 7);
}

TEST_F(GameBuildTest, AZipFailureIsReportedAndKeepsTheFinishedGameButNoPartialArchive)
{
    const QString archive = path(QStringLiteral("Game.zip"));
    // Stands for an archive from earlier, which a failed packing must leave alone.
    FolderItem(archive).writeAll("old archive");
    // No zip tool on the path.
    const QByteArray searchPath = qgetenv("PATH");
    // The temporary folder becomes the whole search path and holds no program called zip. The old
    // value is put back right after the build, before any check, since later tests in this process
    // need it.
    qputenv("PATH", dir.path().toUtf8());
    bool progressClosed = false;
    dialogs().setOnShow([&](const ScriptedDialogs::Shown& shown) {
        if (shown.kind == ScriptedDialogs::Shown::Kind::Alert)
            progressClosed = existingWindow<ProgressWindow>() == nullptr;
    });
    CompileSetup* dialog = compile(false, true, true, {QStringLiteral("Game")});
    dialogs().setOnShow({});
    qputenv("PATH", searchPath);
    // The build itself is complete: the settings are stored and the dialog closes.
    EXPECT_EQ(dialog, nullptr);
    // The failure comes directly after the save prompt. The tool is looked for before the question
    // about the existing Game.zip, so the author is not asked to replace an archive that cannot be
    // made.
    EXPECT_EQ(dialogs().texts().value(1),
              QStringLiteral("The game could not be zipped.\n\nThe zip tool was not found."));
    EXPECT_TRUE(progressClosed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(bytes(archive), QByteArray("old archive"));
    // Just the game and the old archive: no half-written archive under another name is left beside
    // them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("Game"), QStringLiteral("Game.zip")}));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Game/Resources/GAME.DAT"))).isFile());
}

TEST(BundleFilesTest, PkgInfoHoldsTheCreatorCodesMacRomanBytes)
{
    // The file is the four bytes APPL followed by the creator code, one byte for each MacRoman
    // character, 8 bytes in all.
    EXPECT_EQ(BundleFiles::PkgInfo(QStringLiteral("ABCD")), QByteArray("APPLABCD"));
    EXPECT_EQ(BundleFiles::PkgInfo(QStringLiteral("\u00C9t\u00E9!")), QByteArray("APPL\x83t\x8E!"));
}

} // namespace

namespace {

// A zip tool on the path that records its arguments and finishes only once
// the test has seen the build wait for it.
TEST_F(GameBuildTest, ZippingShowsItsStepAndPassesTheNamesAsArguments)
{
    // Kept apart from the folder the game is built in, so the script and its files do not lie
    // among the results.
    QTemporaryDir tools;
    const QString arguments = tools.filePath(QStringLiteral("arguments"));
    const QString go = tools.filePath(QStringLiteral("go"));
    const FolderItem zip(tools.filePath(QStringLiteral("zip")));
    // The script writes its arguments one to a line, then waits for the file `go` for at most 3000
    // rounds of 0.01 s, about 30 s. If `go` came, it creates its sixth argument, the archive; if
    // not, the last test fails, the script ends with an error and the build reports a failure
    // instead of hanging. arg() fills in %1 and %2 and leaves the %s of printf alone.
    zip.writeAll(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > '%1'\n"
                                "n=0\n"
                                "while [ ! -e '%2' ] && [ $n -lt 3000 ]; do sleep 0.01; n=$((n+1)); done\n"
                                "[ -e '%2' ] && : > \"$6\"\n")
                     .arg(arguments, go)
                     .toUtf8());
    QFile(zip.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray searchPath = qgetenv("PATH");
    // The test's folder comes first, so its zip is found before the real one; the rest of the path
    // stays, because the script calls sleep.
    qputenv("PATH", tools.path().toUtf8() + ':' + searchPath);

    QStringList seen;
    QTimer watch;
    // compile() does not return until the build is over, so the progress is watched by a timer
    // that fires while the build lets events through. Once the bar stands at 2 it releases the
    // script. If the build waited for the tool without handling events, the script would run into
    // its limit.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const ProgressWindow* window = existingWindow<ProgressWindow>();
        if (!window)
            return;
        seen << QStringLiteral("%1 %2/%3").arg(window->StaticText1->text()).arg(window->bar->value())
                    .arg(window->bar->maximum());
        if (window->bar->value() == 2)
            FolderItem(go).writeAll("go");
    });
    watch.start(5);
    EXPECT_EQ(compile(true, false, true, {QStringLiteral("a;touch pwned")}), nullptr);
    watch.stop();
    qputenv("PATH", searchPath);

    // One platform and the packing make two steps, and the packing is the second.
    EXPECT_TRUE(seen.contains(QStringLiteral("Zipping game\u2026 2/2")));
    QByteArray passed;
    ASSERT_TRUE(FolderItem(arguments).readAll(passed));
    QStringList lines = QString::fromUtf8(passed).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five options, the archive, the game, -x and the item left out: 5 + 1 + 1 + 2 = 9. A name
    // split at its space or semicolon would change the count.
    ASSERT_EQ(lines.size(), 9);
    // With -r the tool goes into folders, with -y it stores links as links, and with -nw it takes
    // wildcard characters in names literally.
    EXPECT_EQ(lines.mid(0, 5), QStringList({QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"),
                                            QStringLiteral("-nw"), QStringLiteral("-y")}));
    // Position 5, the script's $6, is the archive and is passed over here. The leading "./" keeps
    // a name that begins with a dash from being taken for an option.
    EXPECT_EQ(lines.mid(6), QStringList({QStringLiteral("./a;touch pwned.app"), QStringLiteral("-x"),
                                         QStringLiteral("./a;touch pwned.app/.viririv-build")}));
    // The script creates an empty file and ends without an error, so what this shows is the
    // archive's final name: no space, and the semicolon kept.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("a;touchpwned.zip"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pwned"))));
    EXPECT_EQ(existingWindow<ProgressWindow>(), nullptr);
}

} // namespace

namespace {

using BuiltGameFiles = BuildTest;

// Packs the named items of the temporary folder into an archive there.
void zipItems(const QString& folder, const QString& archive, const QStringList& items)
{
    // The tool runs inside the folder, so the entries get names relative to it, such as
    // "pics/beach.txt", and no path from the root. An assertion that fails here leaves this helper
    // but not the test that called it.
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-r"), archive} + items);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0);
}

// A small stand-in player keeps the packing quick.
struct SmallPlayer {
    // Replaces the player folder the fixture has set, so it has to be created inside the test and
    // stay alive until the last build: its folder goes when it does. The fixture's destructor
    // resets the setting afterwards.
    SmallPlayer()
    {
        FolderItem(folder.filePath(QStringLiteral("viririv-player"))).writeAll("#!/bin/sh\n");
        RuntimeFiles::setFolder(folder.path());
    }
    QTemporaryDir folder;
};

// Archive entries with the numbers that name pictures and movies as "#".
QStringList entriesOf(const QString& archive)
{
    // Read() gives no value for a file that is not a whole archive. The text returned in its place
    // matches no expected list and names the reason in the failure.
    const std::optional<QStringList> read = ZipEntries::Read(archive);
    if (!read)
        return {QStringLiteral("(not an archive)")};
    QStringList entries = *read;
    // The slash in front limits this to names made of digits alone, as the build gives them:
    // "Resources/123.png" becomes "Resources/#.png", while "beach2.png" would stay as it is.
    entries.replaceInStrings(QRegularExpression(QStringLiteral("/[0-9]+(\\.(png|jpg|mov))$")), QStringLiteral("/#\\1"));
    entries.sort();
    return entries;
}

TEST_F(BuiltGameFiles, ARebuildKeepsWhatTheGameSavedInItsFolder)
{
    // One save lies among the build's own files and one in a folder that the build does not know,
    // so both removing whole folders and removing unlisted files would be noticed.
    const struct {
        bool mac;
        const char* saveAs;
        const char* saves[2];
    } cases[] = {{true, "Hunt.app", {"Hunt.app/Contents/Resources/save.txt", "Hunt.app/slots/one.txt"}},
                 {false, "Hunt", {"Hunt/Resources/save.txt", "Hunt/slots/one.txt"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveAs);
        const QString item = QString::fromLatin1(c.saveAs);
        ASSERT_EQ(compile(c.mac, !c.mac, false, {item}), nullptr);
        // Taken before the saves are written: this is the tree of a clean build, which the rebuilt
        // one must equal once the saves are left out.
        const QStringList built = tree(path(item));
        QDir(path(item)).mkdir(QStringLiteral("slots"));
        for (const char* save : c.saves)
            FolderItem(path(QString::fromLatin1(save))).writeAll("saved");

        // A changed picture gives the rebuild something to replace, so old pictures left beside
        // the saves would show as extra entries.
        game.project->Cards[1]->Picture = CompiledGame::gradient(30, 20, 7);
        ASSERT_EQ(compile(c.mac, !c.mac, false, {item}), nullptr) << dialogs().texts().join(QLatin1Char('|')).toStdString();
        for (const char* save : c.saves)
            EXPECT_EQ(bytes(path(QString::fromLatin1(save))), QByteArray("saved")) << save;
        QStringList rebuilt = tree(path(item));
        // Takes out exactly the entries the saves added, folder included. Anything else that
        // differs from the first build is still caught by the comparison.
        rebuilt.removeAll(QStringLiteral("slots/ 755"));
        rebuilt.removeAll(QStringLiteral("slots/one.txt 644"));
        rebuilt.removeAll(QString::fromLatin1(c.mac ? "Contents/Resources/save.txt 644" : "Resources/save.txt 644"));
        EXPECT_EQ(rebuilt, built);
        // The saves must not enter the list of built files either, which would make them look like
        // files of the build.
        EXPECT_FALSE(bytes(path(item + QStringLiteral("/.viririv-build"))).contains("save"));
    }
}

// The list of a game's built files, with the numbers that name pictures and movies as "#".
QStringList listedIn(const QString& game)
{
    // The list has one path on each line. An absent list reads as empty, and sorting makes the
    // order in which the build wrote it irrelevant.
    QByteArray list;
    FolderItem(game + QStringLiteral("/.viririv-build")).readAll(list);
    QStringList listed = QString::fromUtf8(list).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    listed.replaceInStrings(QRegularExpression(QStringLiteral("/[0-9]+(\\.(png|jpg|mov))$")), QStringLiteral("/#\\1"));
    listed.sort();
    return listed;
}

// A link put in an old game where the build writes a folder or a file is
// removed as a link: the rebuild writes nothing through it, and the game and
// its list come out as from a clean build. A list that is a link makes no
// game of the folder, which is then not replaced.
TEST_F(BuiltGameFiles, ARebuildWritesNothingThroughALinkPutInTheOldGame)
{
    SmallPlayer player;
    QDir(dir.path()).mkpath(QStringLiteral("user"));
    // The files bear the names the build itself writes, so a build that followed a linked folder
    // or file would overwrite one of them and change its text.
    for (const char* file : {"GAME.DAT", "viririv.dat", "RuntimeMac", "Hunt.exe", "Info.plist"})
        FolderItem(path(QStringLiteral("user/") + QString::fromLatin1(file))).writeAll("the user's own");
    // `planted` is the item of the finished game that is swapped for a link to `target`. The cases
    // cover folders at two depths, single files, and the list itself, the one case that is
    // refused.
    const struct {
        bool mac;
        const char* saveAs;
        const char* planted;
        const char* target;
        bool refused = false;
    } cases[] = {{false, "Hunt", "Resources", "user"},
                 {false, "Hunt", "Resources/GAME.DAT", "user/GAME.DAT"},
                 {false, "Hunt", "Hunt.exe", "user/Hunt.exe"},
                 {false, "Hunt", ".viririv-build", "user/GAME.DAT", true},
                 {true, "Hunt.app", "Contents", "user"},
                 {true, "Hunt.app", "Contents/MacOS", "user"},
                 {true, "Hunt.app", "Contents/Resources", "user"},
                 {true, "Hunt.app", "Contents/Resources/viririv.dat", "user/viririv.dat"},
                 {true, "Hunt.app", "Contents/MacOS/RuntimeMac", "user/RuntimeMac"},
                 {true, "Hunt.app", "Contents/Info.plist", "user/Info.plist"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saveAs) + "/" + c.planted);
        const QString item = QString::fromLatin1(c.saveAs);
        const QString planted = path(item + QLatin1Char('/') + QString::fromLatin1(c.planted));
        // Each case starts without a game. In the first one there is nothing to delete, so the
        // result is not checked.
        FolderItem(path(item)).Delete();
        dialogs().reset();
        ASSERT_EQ(compile(c.mac, !c.mac, false, {item}), nullptr);
        const QStringList built = tree(path(item));
        const QStringList list = listedIn(path(item));
        // The built item has to go first, since QFile::link() does not replace an existing file.
        ASSERT_TRUE(FolderItem(planted).Delete());
        ASSERT_TRUE(QFile::link(path(QString::fromLatin1(c.target)), planted));
        // Both listings are taken after the link is in place: `outside` shows whether the rebuild
        // added or removed anything in the linked folder, and `planting` is what a refused rebuild
        // must leave untouched. tree() does not descend into linked folders, so the user's files
        // do not appear as part of the game.
        const QStringList outside = tree(path(QStringLiteral("user")));
        const QStringList planting = tree(path(item));

        dialogs().reset();
        CompileSetup* left = compile(c.mac, !c.mac, false, {item});
        EXPECT_EQ(tree(path(QStringLiteral("user"))), outside);
        // The listing cannot show a file overwritten with other contents, so the bytes are
        // compared too.
        for (const char* file : {"GAME.DAT", "viririv.dat", "RuntimeMac", "Hunt.exe", "Info.plist"})
            EXPECT_EQ(bytes(path(QStringLiteral("user/") + QString::fromLatin1(file))), QByteArray("the user's own"));
        if (c.refused) {
            EXPECT_NE(left, nullptr);
            // The first line of the refusal is enough here; the advice after it is covered by the
            // test of items that are not a game.
            EXPECT_EQ(dialogs().texts().value(1).section(QLatin1Char('\n'), 0, 0),
                      QStringLiteral("\u201CHunt\u201D is not a game built by Viririv, so it was not replaced."));
            EXPECT_EQ(tree(path(item)), planting);
            continue;
        }
        EXPECT_EQ(left, nullptr) << dialogs().texts().join('|').toStdString();
        EXPECT_FALSE(QFileInfo(planted).isSymLink());
        EXPECT_EQ(tree(path(item)), built);
        // Had the rebuild kept the link or gone through it, the new list could differ from that of
        // a clean build even where the tree looks the same.
        EXPECT_EQ(listedIn(path(item)), list);
    }
}

// The archive holds the game's own files: a link in the game goes in as a
// link, never as what it points to.
TEST_F(BuiltGameFiles, TheArchiveTakesALinkInTheGameAsALink)
{
    SmallPlayer player;
    QDir(dir.path()).mkpath(QStringLiteral("user"));
    FolderItem(path(QStringLiteral("user/secret.txt"))).writeAll("the user's own");
    ASSERT_EQ(compile(false, true, false, {QStringLiteral("Hunt")}), nullptr);
    // The links are added to a finished game, one to a file and one to a folder. They are not the
    // build's own files, so the next build leaves them in the game and the packing meets them.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("user/secret.txt")), path(QStringLiteral("Hunt/notes.txt"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("user")), path(QStringLiteral("Hunt/saves"))));

    ASSERT_EQ(compile(false, true, true, {QStringLiteral("Hunt")}), nullptr) << dialogs().texts().join('|').toStdString();
    QTemporaryDir scratch;
    ASSERT_TRUE(unzip(path(QStringLiteral("Hunt.zip")), scratch.path()));
    for (const char* name : {"Hunt/notes.txt", "Hunt/saves"}) {
        SCOPED_TRACE(name);
        const QFileInfo unpacked(scratch.filePath(QString::fromLatin1(name)));
        // unzip restores a stored link as a link. Had the packing followed them, these would be an
        // ordinary file with the user's text and a folder with a copy of the user's files.
        EXPECT_TRUE(unpacked.isSymLink());
    }
}

TEST_F(BuiltGameFiles, BothPlatformsWithZipShareOneArchiveThatARebuildRenews)
{
    SmallPlayer player;
    // In the second case both platforms get the same name. The Mac game becomes My.Game.app beside
    // the Windows folder My.Game, and the dot is not taken for a suffix, so the archive is
    // My.Game.zip.
    const struct {
        const char* mac;
        const char* windows;
        const char* archive;
    } cases[] = {{"Treasure Hunt.app", "Treasure Hunt", "TreasureHunt.zip"}, {"My.Game", "My.Game", "My.Game.zip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const QString mac = QString::fromLatin1(c.mac);
        const QString windows = QString::fromLatin1(c.windows);
        const QString bundle = mac.endsWith(QLatin1String(".app")) ? mac : mac + QStringLiteral(".app");
        const QString archive = path(QString::fromLatin1(c.archive));
        // The first round creates the archive and the second finds it there. It holds nothing but
        // these two games, so it is renewed without a question, and the texts are the two save
        // prompts in both rounds. For "My.Game" the second round also finds the Windows folder
        // under the name chosen for the Mac, and both games still go to their own places.
        for (int build = 0; build < 2; ++build) {
            dialogs().reset();
            ASSERT_EQ(compile(true, true, true, {mac, windows}), nullptr) << dialogs().texts().join('|').toStdString();
            EXPECT_EQ(dialogs().texts(), QStringList({QStringLiteral("Save compiled Macintosh game as:"),
                                                      QStringLiteral("Save compiled Windows game as:")}));
            EXPECT_TRUE(QFileInfo(path(bundle + QStringLiteral("/Contents/Resources/viririv.dat"))).isFile());
            EXPECT_TRUE(QFileInfo(path(windows + QStringLiteral("/Resources/GAME.DAT"))).isFile());
            // Exactly the two games as they are now, each once, without the lists of their built files.
            QStringList expected;
            // The expectation is read from the games on disk after the build, so entries of an
            // earlier build left in the archive would be too many.
            for (const QString& item : {bundle, windows}) {
                expected << item + QLatin1Char('/');
                for (const QString& entry : tree(path(item))) {
                    if (!entry.startsWith(QLatin1String(".viririv-build ")))
                        expected << item + QLatin1Char('/') + entry.section(QLatin1Char(' '), 0, -2);
                }
            }
            expected.sort();
            EXPECT_EQ(entriesOf(archive), expected) << "build " << build;
            // Another picture for the next build, so the second round has something new to pack.
            game.project->Cards[1]->Picture = CompiledGame::gradient(30, 20, build);
        }
    }
}

TEST_F(BuiltGameFiles, AnArchiveNoBuildOfTheGameMadeIsReplacedOnlyWhenTheAuthorAgrees)
{
    SmallPlayer player;
    QDir(dir.path()).mkpath(QStringLiteral("pics"));
    FolderItem(path(QStringLiteral("pics/beach.txt"))).writeAll("beach");
    const struct {
        const char* answer;
        bool replaced;
    } cases[] = {{"Don\u2019t Zip", false}, {"Replace", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // zip adds to an archive that exists already, so the one from the previous case has to go
        // first.
        QFile::remove(path(QStringLiteral("Photos.zip")));
        // Has the name the game's archive will get, but holds an item that is not this game, which
        // is why the build must ask.
        zipItems(dir.path(), QStringLiteral("Photos.zip"), {QStringLiteral("pics")});
        const QByteArray photos = bytes(path(QStringLiteral("Photos.zip")));
        dialogs().reset();
        dialogs().answer(QString::fromUtf8(c.answer));
        // The dialog closes with either answer: declining the archive does not undo or fail the
        // build.
        EXPECT_EQ(compile(false, true, true, {QStringLiteral("Photos")}), nullptr);
        ASSERT_EQ(dialogs().shown().size(), 2u);
        EXPECT_EQ(dialogs().shown()[1].kind, ScriptedDialogs::Shown::Kind::Question);
        EXPECT_EQ(dialogs().shown()[1].question.cancelCaption, QStringLiteral("Don\u2019t Zip"));
        EXPECT_TRUE(QFileInfo(path(QStringLiteral("Photos/Resources/GAME.DAT"))).isFile());
        if (c.replaced) {
            // After a yes the archive is made anew and not added to: the game is in it and the old
            // entry is gone.
            EXPECT_TRUE(entriesOf(path(QStringLiteral("Photos.zip"))).contains(QStringLiteral("Photos/Resources/GAME.DAT")));
            EXPECT_FALSE(entriesOf(path(QStringLiteral("Photos.zip"))).contains(QStringLiteral("pics/beach.txt")));
        } else {
            EXPECT_EQ(bytes(path(QStringLiteral("Photos.zip"))), photos);
        }
    }
}

TEST_F(BuiltGameFiles, EachSaveDialogNamesItsPlatformAndTheSecondStartsWhereTheFirstSaved)
{
    SmallPlayer player;
    QDir(dir.path()).mkpath(QStringLiteral("project"));
    QDir(dir.path()).mkpath(QStringLiteral("games"));
    game.project->MyDocument = FolderItem(path(QStringLiteral("project/Treasure Hunt.qvproj")));
    // The Windows dialog of the second case starts in "games", where the Mac game was just saved,
    // but its name still comes from the project: "Treasure Hunt", not "Game".
    const struct {
        bool mac;
        bool windows;
        QString saveAs;
        QStringList started; // the places the save dialogs started on
    } cases[] = {
        {false, true, QString(), {path(QStringLiteral("project/Treasure Hunt"))}},
        {true, true, QStringLiteral("games/Game.app"),
         {path(QStringLiteral("project/Treasure Hunt.app")), path(QStringLiteral("games/Treasure Hunt"))}},
        // The next Compile starts beside the project again.
        {true, false, QString(), {path(QStringLiteral("project/Treasure Hunt.app"))}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.started.join(QLatin1Char('|')).toStdString());
        dialogs().reset();
        // The null name at the end cancels the Windows dialog of the second case. Each case thus
        // ends in a cancelled dialog, and the compile dialog stays open. Where one dialog is
        // shown, the spare answer is cleared by the reset.
        EXPECT_NE(compile(c.mac, c.windows, false, {c.saveAs, QString()}), nullptr);
        QStringList prompts;
        QStringList started;
        for (const ScriptedDialogs::Shown& shown : dialogs().shown()) {
            prompts << shown.text;
            started << shown.suggestedName;
        }
        QStringList expectedPrompts;
        if (c.mac)
            expectedPrompts << QStringLiteral("Save compiled Macintosh game as:");
        if (c.windows)
            expectedPrompts << QStringLiteral("Save compiled Windows game as:");
        EXPECT_EQ(prompts, expectedPrompts);
        EXPECT_EQ(started, c.started);
    }
}

// The old games are offered under their own names beside them and are saved
// over as one item each: the rebuild replaces the files of the old build in
// place and makes no game inside a game.
TEST_F(BuiltGameFiles, ASecondCompileSavesOverTheOldGamesAndRebuildsThemInPlace)
{
    SmallPlayer player;
    // An ordinary folder beside the games, for the check below that it is not treated as a game.
    QDir(dir.path()).mkpath(QStringLiteral("project/notes"));
    game.project->MyDocument = FolderItem(path(QStringLiteral("project/Hunt.qvproj")));
    const QStringList games{QStringLiteral("project/Hunt.app"), QStringLiteral("project/Hunt")};
    ASSERT_EQ(compile(true, true, false, {games[0], games[1]}), nullptr);
    const QStringList first = tree(path(QStringLiteral("project")));

    dialogs().reset();
    ASSERT_EQ(compile(true, true, false, {games[0], games[1]}), nullptr) << dialogs().texts().join('|').toStdString();
    ASSERT_EQ(dialogs().shown().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const ScriptedDialogs::Shown& shown = dialogs().shown()[size_t(i)];
        EXPECT_EQ(shown.suggestedName, path(games[i]));
        // Checked for being set before it is called. It tells the save dialog whether a folder
        // picked there is to be saved over as one item instead of being opened.
        ASSERT_TRUE(shown.savesOver);
        EXPECT_TRUE(shown.savesOver(FolderItem(path(games[i]))));
        // Any other folder opens as usual.
        EXPECT_FALSE(shown.savesOver(FolderItem(path(QStringLiteral("project/notes")))));
        EXPECT_FALSE(shown.savesOver(FolderItem(path(QStringLiteral("project")))));
    }
    // The same entries as after the first build: a game placed inside the old one, or an old
    // picture left over, would add to the list.
    EXPECT_EQ(tree(path(QStringLiteral("project"))), first);
}

TEST_F(BuiltGameFiles, ArchiveEntriesAreReadOnlyFromAWholeArchive)
{
    QDir(dir.path()).mkpath(QStringLiteral("Hunt/Resources"));
    FolderItem(path(QStringLiteral("Hunt/Resources/GAME.DAT"))).writeAll("data");
    zipItems(dir.path(), QStringLiteral("Hunt.zip"), {QStringLiteral("Hunt")});
    const QByteArray whole = bytes(path(QStringLiteral("Hunt.zip")));
    // Folders are entries too, with a slash at the end, and come before what they contain. The
    // comparison below keeps the archive's order.
    const QStringList names{QStringLiteral("Hunt/"), QStringLiteral("Hunt/Resources/"),
                            QStringLiteral("Hunt/Resources/GAME.DAT")};
    EXPECT_EQ(ZipEntries::Read(path(QStringLiteral("Hunt.zip"))), std::optional<QStringList>(names));
    // The first part of each entry's path decides: for Hunt.zip, "Hunt" and "Hunt.app" belong to
    // the game, and a single entry elsewhere, such as notes.txt, makes the answer false.
    EXPECT_TRUE(ZipGame::HoldsOnlyGamesOf(names, QStringLiteral("Hunt.zip")));
    EXPECT_TRUE(ZipGame::HoldsOnlyGamesOf({QStringLiteral("Hunt.app/x"), QStringLiteral("Hunt/y")},
                                          QStringLiteral("Hunt.zip")));
    EXPECT_FALSE(ZipGame::HoldsOnlyGamesOf({QStringLiteral("Hunt/x"), QStringLiteral("notes.txt")},
                                           QStringLiteral("Hunt.zip")));

    // A zip archive without a comment ends in a record of 22 bytes. "directory cut" removes the 20
    // bytes before that record and keeps the record itself. "count wrong" replaces two bytes after
    // the record's tenth, the total number of entries, with 9 where the archive has 3; the length
    // 2 is given because the second byte is zero.
    const struct {
        const char* name;
        QByteArray bytes;
    } broken[] = {{"empty", QByteArray()},
                  {"text", QByteArray("not an archive at all, just some words")},
                  {"cut short", whole.left(whole.size() - 10)},
                  {"directory cut", whole.left(whole.size() - 22 - 20) + whole.right(22)},
                  {"count wrong", whole.left(whole.size() - 12) + QByteArray("\x09\x00", 2) + whole.right(10)}};
    for (const auto& b : broken) {
        FolderItem(path(QStringLiteral("broken.zip"))).writeAll(b.bytes);
        // A damaged archive gives no list at all, not the entries that could still be read: a
        // partial list might hold just the game's names and pass for the game's own archive.
        EXPECT_EQ(ZipEntries::Read(path(QStringLiteral("broken.zip"))), std::nullopt) << b.name;
    }
}

} // namespace
