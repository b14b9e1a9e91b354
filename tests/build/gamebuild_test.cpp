/*
 * Builds games through the compile dialog with scripted answers and checks what lands on disk. The
 * arguments of compile choose the Mac build, the Windows build and the zip step, then give the
 * names typed into the save dialog; it returns null on success and the setup dialog otherwise.
 * Folder contents are compared as lists of path and mode, so missing files, extra files and wrong
 * permissions all show up. The zip tests use unzip and a shell script, so they need a Unix-like
 * system.
 */
#include "buildfixture.h"

#include "build/bundlefiles.h"
#include "build/gamebuild.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>

namespace {

using GameBuildTest = BuildTest;

// The game's picture and movie files beside its data file.
QStringList resources(const QString& prefix)
{
    // The number in a media file's name is written as '#'. Equal lines still count: five of them
    // ask for five pictures.
    QStringList entries;
    for (int i = 0; i < 5; ++i)
        entries << prefix + QStringLiteral("/#.png 644");
    entries << prefix + QStringLiteral("/#.mov 644");
    return entries;
}

TEST_F(GameBuildTest, TheMacBundleHasTheDocumentedTree)
{
    // The document name only feeds the suggestion, "Treasure Hunt.app". The typed answer "Hunt"
    // decides the bundle's name and gains the .app.
    game.project->MyDocument = FolderItem(path(QStringLiteral("Treasure Hunt.qvproj")));
    game.project->Settings.Ver1 = 1;
    game.project->Settings.Ver2 = 2;
    game.project->Settings.Ver3 = 3;
    // The ampersand and angle brackets have to be escaped in Info.plist. The three numbers above
    // end up there as v1.2.3.
    game.project->Settings.VerText = QStringLiteral("Tom & Jerry <2>");
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Hunt")}), nullptr);
    // Stops the test before the list is indexed, and prints the dialog texts to show what came up
    // instead.
    ASSERT_EQ(dialogs().shown().size(), 1u) << dialogs().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs().shown()[0].kind, ScriptedDialogs::Shown::Kind::SaveFile);
    EXPECT_EQ(dialogs().shown()[0].suggestedName, QStringLiteral("Treasure Hunt.app"));
    EXPECT_EQ(dialogs().shown()[0].text, QStringLiteral("Save compiled game as:"));

    QStringList expected{QStringLiteral("Hunt.app/ 755"),
                         QStringLiteral("Hunt.app/Contents/ 755"),
                         QStringLiteral("Hunt.app/Contents/Info.plist 644"),
                         QStringLiteral("Hunt.app/Contents/MacOS/ 755"),
                         QStringLiteral("Hunt.app/Contents/MacOS/RuntimeMac 755"),
                         QStringLiteral("Hunt.app/Contents/PkgInfo 644"),
                         QStringLiteral("Hunt.app/Contents/Resources/ 755"),
                         QStringLiteral("Hunt.app/Contents/Resources/viririv.dat 644")};
    expected += resources(QStringLiteral("Hunt.app/Contents/Resources"));
    // The media entries were appended at the end, so the list is sorted again before comparing.
    expected.sort();
    EXPECT_EQ(tree(dir.path()), expected);

    const QString contents = path(QStringLiteral("Hunt.app/Contents/"));
    // The package type APPL followed by the creator code, the same two values that the property
    // list carries.
    EXPECT_EQ(bytes(contents + QStringLiteral("PkgInfo")), QByteArray("APPLQVqv"));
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
    // The player goes into the bundle byte for byte.
    EXPECT_EQ(bytes(contents + QStringLiteral("MacOS/RuntimeMac")), playerBytes());
    // No progress window may outlive the build.
    EXPECT_EQ(Window::existing<ProgressWindow>(), nullptr);
}

TEST_F(GameBuildTest, TheWindowsFolderHasTheDocumentedTree)
{
    const struct {
        const char* saveAs;
        const char* program;
    } cases[] = {{"Treasure Hunt", "Treasure Hunt.exe"}, {"Hunt.exe", "Hunt.exe.exe"}};
    for (const auto& c : cases) {
        // Clears the previous round's dialogs, so index 0 below is this round's save dialog.
        dialogs().reset();
        const QString name = QString::fromLatin1(c.saveAs);
        EXPECT_EQ(compile(false, true, false, {name}), nullptr) << c.saveAs;
        ASSERT_FALSE(dialogs().shown().empty());
        // An untitled project suggests a bare name here; only the Mac build adds .app to it.
        EXPECT_EQ(dialogs().shown()[0].suggestedName, QStringLiteral("Untitled"));
        QStringList expected{name + QStringLiteral("/ 755"),
                             name + QLatin1Char('/') + QString::fromLatin1(c.program) + QStringLiteral(" 755"),
                             name + QStringLiteral("/Resources/ 755"),
                             name + QStringLiteral("/Resources/GAME.DAT 644")};
        expected += resources(name + QStringLiteral("/Resources"));
        expected.sort();
        // Looks at this game's folder alone, since the folder from the round before is still
        // there.
        EXPECT_EQ(subtree(name), expected) << c.saveAs;
        EXPECT_EQ(bytes(path(name + QLatin1Char('/') + QString::fromLatin1(c.program))), playerBytes());
    }
}

TEST_F(GameBuildTest, GameNamesFollowTheProjectFileAndTheChosenName)
{
    // The project extension is cut off in either case of letters, while another one stays:
    // "Old.QVPROJ" gives "Old", but "Notes.txt" is kept whole.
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
    // An extension typed in capitals counts as .app: no second one is added, and the bundle's
    // inner name loses it.
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Hunt.APP")}), nullptr);
    EXPECT_TRUE(bytes(path(QStringLiteral("Hunt.APP/Contents/Info.plist")))
                    .contains("<key>CFBundleName</key><string>Hunt</string>"));
}

TEST_F(GameBuildTest, OnlyAPreviousBuildIsReplaced)
{
    // A previous Mac build with a file the new one does not write.
    QDir(dir.path()).mkpath(QStringLiteral("Old.app/Contents/Resources"));
    FolderItem(path(QStringLiteral("Old.app/Contents/Resources/viririv.dat"))).writeAll("old");
    FolderItem(path(QStringLiteral("Old.app/Contents/Resources/stale.png"))).writeAll("old");
    EXPECT_EQ(compile(true, false, false, {QStringLiteral("Old.app")}), nullptr);
    // The old bundle is replaced as a whole, not merged, or files of an earlier build would stay
    // in the new game.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Old.app/Contents/Resources/stale.png"))));
    EXPECT_NE(bytes(path(QStringLiteral("Old.app/Contents/Resources/viririv.dat"))), QByteArray("old"));

    // The successful build above may have raised this, and the refused ones below must leave it at
    // 0.
    changed = 0;
    // The author's own folder and file are never removed.
    QDir(dir.path()).mkpath(QStringLiteral("Mine/Resources"));
    FolderItem(path(QStringLiteral("Mine/Resources/notes.txt"))).writeAll("mine");
    FolderItem(path(QStringLiteral("Letter"))).writeAll("mine");
    // A folder is refused for both kinds of build, even though it has a Resources folder inside,
    // and so is a plain file.
    const struct {
        bool mac;
        const char* saveAs;
        const char* kept;
    } cases[] = {{false, "Mine", "Mine/Resources/notes.txt"}, {true, "Mine", "Mine/Resources/notes.txt"},
                 {true, "Letter", "Letter"}};
    for (const auto& c : cases) {
        dialogs().reset();
        const QString name = QString::fromLatin1(c.saveAs);
        // Taken before the build, so that the comparison below catches anything added as well as
        // anything removed.
        const QStringList before = tree(dir.path());
        EXPECT_NE(compile(c.mac, !c.mac, false, {name}), nullptr) << c.saveAs;
        // Entry 0 is the save dialog's own prompt, so the alert is entry 1. The item is named as
        // typed, without .app, for the Mac build too.
        EXPECT_EQ(dialogs().texts().value(1),
                  QStringLiteral("\u201C%1\u201D is not a game built by Viririv, so it was not replaced.\n\n"
                                 "Choose another name for the game, or move that item away, and try again.")
                      .arg(name));
        EXPECT_EQ(tree(dir.path()), before) << c.saveAs;
        EXPECT_EQ(bytes(path(QString::fromLatin1(c.kept))), QByteArray("mine"));
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(GameBuildTest, AMissingPlayerIsReportedBeforeAnythingIsWritten)
{
    // The folder doesn't exist, so the player can't be found for either system.
    RuntimeFiles::setFolder(dir.path() + QStringLiteral("/nowhere"));
    const struct {
        bool mac;
        QString message;
    } cases[] = {{true, QStringLiteral("The runtime data for Macintosh could not be found.")},
                 {false, QStringLiteral("The runtime data for Windows could not be found.")}};
    for (const auto& c : cases) {
        dialogs().reset();
        // Starts false in each round, so an alert that never appears fails the test as well.
        bool progressClosed = false;
        // Looks at the moment the alert is shown. A check after the build couldn't tell whether
        // the progress window had closed before the alert or after it.
        dialogs().setOnShow([&](const ScriptedDialogs::Shown& shown) {
            if (shown.kind == ScriptedDialogs::Shown::Kind::Alert)
                progressClosed = Window::existing<ProgressWindow>() == nullptr;
        });
        EXPECT_NE(compile(c.mac, !c.mac, true, {QStringLiteral("Game")}), nullptr);
        // The callback refers to a variable of this round, so it is removed before that goes out
        // of scope.
        dialogs().setOnShow({});
        EXPECT_EQ(dialogs().texts().value(1), c.message + QStringLiteral("\n\nPlease contact Viririv support."));
        EXPECT_TRUE(progressClosed);
        // The save dialog was answered, yet not even an empty game folder may be left behind.
        EXPECT_TRUE(tree(dir.path()).isEmpty());
        EXPECT_EQ(Window::existing<ProgressWindow>(), nullptr);
    }
}

TEST_F(GameBuildTest, ACancelledSaveDialogWritesNothing)
{
    for (bool mac : {true, false}) {
        dialogs().reset();
        // A null name plays the cancelled dialog.
        EXPECT_NE(compile(mac, !mac, true, {QString()}), nullptr);
        // Just the save dialog: cancelling brings up no alert.
        EXPECT_EQ(dialogs().shown().size(), 1u);
        EXPECT_TRUE(tree(dir.path()).isEmpty());
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(GameBuildTest, OldStyleSoundsRefuseTheWindowsBuildBeforeItsSaveDialog)
{
    auto old = std::make_shared<QVSound>();
    // One sound with this flag off is enough to refuse the Windows build.
    old->isQuickTimeSound = false;
    game.project->Sounds.append(old);
    EXPECT_NE(compile(false, true, false, {QStringLiteral("Game")}), nullptr);
    // Compares the whole list, so a save prompt before or after the message would fail.
    EXPECT_EQ(dialogs().texts(),
              QStringList{QStringLiteral("This project contains old-style System 7 sounds, which are not supported on "
                                         "Windows.\n\nConvert the sounds to QuickTime and try again.")});
    EXPECT_TRUE(tree(dir.path()).isEmpty());
}

// Unpacks an archive into a folder with the unzip tool.
bool unzip(const QString& archive, const QString& into)
{
    QProcess process;
    // The names go as separate arguments with no shell between, so spaces and semicolons need no
    // quoting.
    process.start(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), into});
    // False as well when the tool can't be started or takes longer than a minute.
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

QStringList listing(const QString& archive)
{
    QProcess process;
    // This option prints the bare entry names, one to a line; folders end in a slash.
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
    FolderItem(runtime.filePath(QStringLiteral("viririv-player"))).writeAll("#!/bin/sh\n");
    RuntimeFiles::setFolder(runtime.path());
    // The archive's name is the game's without spaces, and .app gives way to .zip. "Hunt 1.2"
    // becomes "Hunt1.2" with no .zip added. In the last row .app is added to the typed name, so
    // game and saveAs differ.
    const struct {
        bool mac;
        const char* saveAs;
        const char* game;
        const char* archive;
    } cases[] = {{true, "Treasure Hunt.app", "Treasure Hunt.app", "TreasureHunt.zip"},
                 {false, "Treasure Hunt", "Treasure Hunt", "TreasureHunt.zip"},
                 {false, "Hunt 1.2", "Hunt 1.2", "Hunt1.2"},
                 {true, "a;touch pwned", "a;touch pwned.app", "a;touchpwned.zip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveAs);
        QTemporaryDir scratch;
        const QString gameName = QString::fromLatin1(c.game);
        const QString archive = path(QString::fromLatin1(c.archive));
        // An older archive of the same name is replaced.
        FolderItem(archive).writeAll("old archive");
        EXPECT_EQ(compile(c.mac, !c.mac, true, {QString::fromLatin1(c.saveAs)}), nullptr);
        // A build that succeeds shows the save prompt and nothing else.
        EXPECT_EQ(dialogs().texts(), QStringList{QStringLiteral("Save compiled game as:")});
        QStringList expected;
        // Cutting the last field at a space drops the mode but keeps spaces inside names:
        // "Contents/PkgInfo 644" gives "Contents/PkgInfo".
        for (const QString& entry : tree(path(gameName)))
            expected << gameName + QLatin1Char('/') + entry.section(QLatin1Char(' '), 0, -2);
        // The tree lists what lies inside the game folder, while the archive also has an entry for
        // the folder itself.
        expected << gameName + QLatin1Char('/');
        // Puts '#' for media numbers on both sides, so the check doesn't depend on how the files
        // are numbered.
        expected.replaceInStrings(QRegularExpression(QStringLiteral("[0-9]+(\\.(png|mov))$")), QStringLiteral("#\\1"));
        expected.sort();
        QStringList listed = listing(archive);
        listed.replaceInStrings(QRegularExpression(QStringLiteral("[0-9]+(\\.(png|mov))$")), QStringLiteral("#\\1"));
        // Replacing the numbers can upset the order that listing returned, so the names are sorted
        // once more.
        listed.sort();
        EXPECT_EQ(listed, expected);
        // The checks below read the unpacked files, so there is no point in going on without them.
        ASSERT_TRUE(unzip(archive, scratch.path()));
        // The entries carry modes, so the archive has to preserve permissions, such as the
        // player's execute bit.
        EXPECT_EQ(tree(scratch.path()), subtree(gameName));
        for (const QString& entry : tree(path(gameName))) {
            const QString file = entry.section(QLatin1Char(' '), 0, -2);
            // Folder entries end in a slash and have no bytes to compare.
            if (!file.endsWith(QLatin1Char('/')))
                EXPECT_EQ(bytes(scratch.path() + QLatin1Char('/') + gameName + QLatin1Char('/') + file),
                          bytes(path(gameName) + QLatin1Char('/') + file))
                    << file.toStdString();
        }
        // The semicolon has to stay part of the file name and must not start a second command.
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pwned"))));
        dialogs().reset();
    }
    // Nothing but the games and their archives; the two Treasure Hunt games share theirs.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 7);
}

TEST_F(GameBuildTest, AZipFailureIsReportedAndLeavesNoPartialArchive)
{
    const QString archive = path(QStringLiteral("Game.zip"));
    // Known contents, to show further down that a failed build leaves the earlier archive
    // untouched.
    FolderItem(archive).writeAll("old archive");
    // No zip tool on the path.
    const QByteArray searchPath = qgetenv("PATH");
    // The search path shrinks to the output folder, which has no zip in it.
    qputenv("PATH", dir.path().toUtf8());
    bool progressClosed = false;
    dialogs().setOnShow([&](const ScriptedDialogs::Shown& shown) {
        if (shown.kind == ScriptedDialogs::Shown::Kind::Alert)
            progressClosed = Window::existing<ProgressWindow>() == nullptr;
    });
    CompileSetup* dialog = compile(false, true, true, {QStringLiteral("Game")});
    dialogs().setOnShow({});
    // Put back before the checks, so the tests that follow find their tools whatever the outcome
    // here.
    qputenv("PATH", searchPath);
    EXPECT_NE(dialog, nullptr);
    EXPECT_EQ(dialogs().texts().value(1),
              QStringLiteral("The game could not be zipped.\n\nThe zip tool was not found."));
    EXPECT_TRUE(progressClosed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(bytes(archive), QByteArray("old archive"));
    // The old archive is all that remains: the game folder isn't left behind when zipping fails.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Game.zip")});
}

TEST(BundleFilesTest, PkgInfoHoldsTheCreatorCodesMacRomanBytes)
{
    EXPECT_EQ(BundleFiles::PkgInfo(QStringLiteral("ABCD")), QByteArray("APPLABCD"));
    // In Mac Roman the two accented letters are the single bytes 83 and 8E, so a code of four
    // characters stays four bytes long. UTF-8 would need two bytes for each of them.
    EXPECT_EQ(BundleFiles::PkgInfo(QStringLiteral("\u00C9t\u00E9!")), QByteArray("APPL\x83t\x8E!"));
}

} // namespace

namespace {

// A zip tool on the path that records its arguments and finishes only once
// the test has seen the build wait for it.
TEST_F(GameBuildTest, ZippingShowsItsStepAndPassesTheNamesAsArguments)
{
    QTemporaryDir tools;
    const QString arguments = tools.filePath(QStringLiteral("arguments"));
    const QString go = tools.filePath(QStringLiteral("go"));
    const FolderItem zip(tools.filePath(QStringLiteral("zip")));
    // Writes its arguments one to a line, then waits for the go file for up to 3000 rounds of 0.01
    // seconds, about half a minute. Once the file is there it creates an empty file named by its
    // fifth argument, the archive; otherwise it ends with a failure.
    zip.writeAll(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > '%1'\n"
                                "n=0\n"
                                "while [ ! -e '%2' ] && [ $n -lt 3000 ]; do sleep 0.01; n=$((n+1)); done\n"
                                "[ -e '%2' ] && : > \"$5\"\n")
                     .arg(arguments, go)
                     .toUtf8());
    // A freshly written file isn't executable, and the build couldn't start the script without
    // this.
    QFile(zip.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray searchPath = qgetenv("PATH");
    // Placed in front, so this zip is found before a real one, while the script can still find
    // sleep further along.
    qputenv("PATH", tools.path().toUtf8() + ':' + searchPath);

    QStringList seen;
    QTimer watch;
    // Fires only while the build lets the event loop run, so seeing the zip step here also shows
    // that the window isn't frozen during it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Null until the build opens its progress window and again after it closes.
        const ProgressWindow* window = Window::existing<ProgressWindow>();
        if (!window)
            return;
        seen << QStringLiteral("%1 %2/%3").arg(window->StaticText1->text()).arg(window->bar->value())
                    .arg(window->bar->maximum());
        // The script is released only after the zip step was recorded, so the test doesn't depend
        // on how fast zipping is.
        if (window->bar->value() == 2)
            FolderItem(go).writeAll("go");
    });
    watch.start(5);
    EXPECT_EQ(compile(true, false, true, {QStringLiteral("a;touch pwned")}), nullptr);
    watch.stop();
    qputenv("PATH", searchPath);

    // Text, value and maximum as put together in the timer's callback above.
    EXPECT_TRUE(seen.contains(QStringLiteral("Zipping game\u2026 2/2")));
    QByteArray passed;
    ASSERT_TRUE(FolderItem(arguments).readAll(passed));
    QStringList lines = QString::fromUtf8(passed).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Four options, the archive and the game. A name split at its space would give more lines, and
    // the indexing below relies on the count.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.mid(0, 4), QStringList({QStringLiteral("-9"), QStringLiteral("-r"), QStringLiteral("-q"),
                                            QStringLiteral("-nw")}));
    // The name arrives as one argument, space and semicolon included. The leading "./" keeps a
    // name that begins with a hyphen from being read as an option.
    EXPECT_EQ(lines[5], QStringLiteral("./a;touch pwned.app"));
    // The empty file made by the script has to end up under the archive's name, with the space
    // removed.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("a;touchpwned.zip"))).isFile());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("pwned"))));
    EXPECT_EQ(Window::existing<ProgressWindow>(), nullptr);
}

} // namespace
