/*
 * Runs script statements against a temporary folder tree and checks which paths they accept, which
 * files change and what reaches the launcher. The fixture builds the tree with its links, points
 * the root folder and the preferences override into it, and replaces launching with a list that
 * the tests read back. Scripts are judged by the errors the host collects, so a test that runs
 * several clears that list in between. The last test uses resolved FolderItem objects directly,
 * because the names have to change between the check and the use. The overrides outlive a single
 * fixture, so the destructor resets them.
 */
#include "interpreterfixture.h"
#include "player/stdlib/functionservices.h"
#include "player/stdlib/systemservices.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/xattr.h>

namespace {

// Every statement that takes a path keeps to the game's folder, the
// preferences folder and the files the player picked, by real path.
class ScriptPathsTest : public InterpreterFixture
{
protected:
    ScriptPathsTest()
    {
        // The folder "outside" is a sibling of "game" in the same temporary tree, so
        // "../outside/secret.txt" really leads to an existing file. A refusal can then not be
        // explained by the file being absent.
        for (const char* folder : {"game/sub", "prefs", "outside"})
            QDir(base.path()).mkpath(QString::fromLatin1(folder));
        host.root = FolderItem(at("game"));
        FunctionServices::overrides().preferencesFolder = at("prefs") + QLatin1Char('/');
        // The lambda holds this fixture's address, so it must not stay installed after the fixture
        // is gone.
        SystemServices::overrides().launch = [this](const QString& path) { launched << path; };
        ScriptedDialogs::instance().reset();
        for (const char* file : {"game/in.txt", "game/sub/in.txt", "prefs/save.txt", "outside/secret.txt",
                                 "outside/picked.txt"})
            put(file, "kept");
        link("outside/secret.txt", "game/linkout");
        link("game/sub/in.txt", "game/linkin");
        link("outside", "game/dirout");
        // The target does not exist. A symbolic link may still be made to it, and a write that
        // followed the link would create the file outside.
        link("outside/new.txt", "game/dangling");
        addMethod("Draw", QVMethod::ReturnNone, "p$", "DRAWIMAGE p$, 0, 0");
    }
    ~ScriptPathsTest() override
    {
        // The temporary folder is a member of this class and is removed before the base fixture's
        // state is destroyed, so files that a script left open are closed here first.
        state.Files.CloseAll();
        FunctionServices::overrides() = {};
        SystemServices::overrides() = {};
    }

    QString at(const char* relative) const { return base.filePath(QString::fromLatin1(relative)); }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper:
    // the calling test still goes on.
    void put(const char* relative, const QByteArray& data) const
    {
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    void link(const char* target, const char* name) const
    {
        ASSERT_TRUE(QFile::link(at(target), at(name)));
    }
    // The name now holds a link to the target in place of what it held.
    void swap(const char* name, const char* target) const
    {
        // QFile::remove does not delete a folder, so a folder is removed with all its contents.
        // The old name must be gone before link() runs, because QFile::link does not replace an
        // existing one.
        ASSERT_TRUE(QFileInfo(at(name)).isDir() ? QDir(at(name)).removeRecursively() : QFile::remove(at(name)));
        link(target, name);
    }
    // The real path of the test file, with links resolved. The temporary folder may itself be
    // reached through a link, so a path from at() would not always equal it. The result is empty
    // if the file does not exist.
    QString real(const char* relative) const { return QFileInfo(at(relative)).canonicalFilePath(); }
    QByteArray bytes(const char* relative) const
    {
        // The "<missing>" text keeps a file that cannot be opened distinct from one that is empty.
        QFile file(at(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir base;
    QStringList launched;
};

TEST_F(ScriptPathsTest, OneRuleForEveryStatementThatTakesAPath)
{
    // The player picks a file outside every allowed folder.
    ScriptedDialogs::instance().answerFile(FolderItem(at("outside/picked.txt")));
    // The pick is made in a run of its own, and the table below expects it to hold in later runs.
    // It covers that one file: secret.txt in the same folder stays refused.
    run("LET p$ = OPENFILE$(\"text\")");
    ASSERT_EQ(text("p$"), at("outside/picked.txt").toUtf8());

    const struct {
        const char* name;
        QByteArray path;
        // One flag serves all the statements, which is the point of the test: a path is allowed
        // for every one of them or for none.
        bool allowed;
    } cases[] = {
        {"relative", "in.txt", true},
        {"relative in a subfolder", "sub/in.txt", true},
        {"up and down again", "sub/../in.txt", true},
        {"up out of the folder", "../outside/secret.txt", false},
        {"absolute inside", at("game/sub/in.txt").toUtf8(), true},
        {"absolute outside", at("outside/secret.txt").toUtf8(), false},
        {"preferences folder", at("prefs/save.txt").toUtf8(), true},
        {"picked", at("outside/picked.txt").toUtf8(), true},
        {"symlink out", "linkout", false},
        {"symlink to a folder out", "dirout/secret.txt", false},
        {"symlink within", "linkin", true},
    };
    // Each statement with its refusal.
    const struct {
        const char* statement;
        // The refusal texts differ between statements, so each row carries the exact message that
        // tells a refused path from another error.
        const char* refusal;
    } statements[] = {
        {"LET n = FILEDATALENGTH(p$)", "Invalid file path"},
        {"LET t$ = FILETYPE$(p$)", "Invalid file path"},
        {"SETFILECREATOR p$, \"Abcd\"", "Invalid file path"},
        {"OPENINFILE 1, p$", "File name is invalid."},
        {"Draw p$", "Image file is missing."},
        {"LOADMOVIE 1, p$, 0, 0, 0", "Movie file is missing."},
        {"LAUNCH p$", "Invalid parameter in LAUNCH."},
        {"OPENOUTFILE 2, p$", "File name is invalid."},
    };
    // Eleven paths times eight statements gives 88 scripts, each with its own trace text.
    for (const auto& c : cases) {
        for (const auto& s : statements) {
            SCOPED_TRACE(std::string(c.name) + ": " + s.statement);
            host.errors.clear();
            launched.clear();
            run("LET p$ = \"" + c.path + "\"\r" + s.statement);
            // Only the expected refusal as the first error counts as refused. An allowed path may
            // still lead to another error, as the test files hold just the text "kept" and are
            // neither pictures nor movies.
            const bool refused = !host.errors.empty() && host.errors[0].message == QLatin1String(s.refusal);
            EXPECT_EQ(refused, !c.allowed);
            // LAUNCH is also checked by its effect: a refused path must not reach the launcher,
            // and an allowed one must reach it once.
            if (QByteArray(s.statement).startsWith("LAUNCH")) {
                EXPECT_EQ(launched.size(), c.allowed ? 1 : 0);
            }
            // The open statements use fixed numbers, 1 and 2, and never close them, so the files
            // are closed before the next pass uses the same numbers.
            state.Files.CloseAll();
        }
    }
    // Nothing outside was written through a link or a climb.
    EXPECT_EQ(bytes("outside/secret.txt"), "kept");
    EXPECT_FALSE(QFile::exists(at("outside/new.txt")));
}

TEST_F(ScriptPathsTest, NewFilesGoOnlyWhereTheRealPathIsAllowed)
{
    const struct {
        const char* path;
        bool created;
    } cases[] = {
        {"sub/new.txt", true},
        {"dirout/new.txt", false},
        {"dangling", false},
        {"../outside/new.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        host.errors.clear();
        // The carriage returns make this a script of three statements: open, write and close.
        run(QByteArray("OPENOUTFILE 1, \"") + c.path + "\"\rFILEWRITE 1, \"x\"\rCLOSEOUTFILE 1");
        EXPECT_EQ(host.errors.empty(), c.created);
    }
    EXPECT_EQ(bytes("game/sub/new.txt"), "x");
    // The three refused paths all lead to this same file, by a linked folder, by a dangling link
    // and by a climb, so one check covers them.
    EXPECT_FALSE(QFile::exists(at("outside/new.txt")));

    // A game keeps its state in the preferences folder.
    host.errors.clear();
    // The fixture's preferences path ends in a slash, so the script can append a bare file name to
    // it.
    run(lines({"OPENOUTFILE 1, PREFERENCESFOLDER$ + \"state.txt\"", "FILEWRITELINE 1, \"level 3\"", "CLOSEOUTFILE 1",
               "OPENINFILE 1, PREFERENCESFOLDER$ + \"state.txt\"", "LET a$ = FILEREADLINE$(1)"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("a$"), "level 3");
    // The allowed folders themselves are no files a script may delete.
    for (const char* folder : {"DELETEFILE \".\"", "DELETEFILE PREFERENCESFOLDER$"}) {
        SCOPED_TRACE(folder);
        host.errors.clear();
        run(folder);
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Invalid file path")});
    }
    // The contents of both folders must survive too, not just the error be reported.
    EXPECT_TRUE(QFile::exists(at("prefs/state.txt")));
    EXPECT_TRUE(QFile::exists(at("game/in.txt")));
}

TEST_F(ScriptPathsTest, LaunchOpensOnlyFilesAndByTheirRealPath)
{
    run(lines({"LAUNCH \"linkin\"", "LAUNCH \"in.txt\""}));
    EXPECT_TRUE(host.errors.empty());
    // "linkin" arrives as game/sub/in.txt, the file behind the link, and not under the name the
    // script gave.
    EXPECT_EQ(launched, QStringList({real("game/sub/in.txt"), real("game/in.txt")}));

    launched.clear();
    // Both folders lie within the allowed area, so they are refused for being folders and not for
    // where they are.
    for (const char* folder : {"LAUNCH \"sub\"", "LAUNCH PREFERENCESFOLDER$"}) {
        SCOPED_TRACE(folder);
        host.errors.clear();
        run(folder);
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Invalid parameter in LAUNCH.")});
    }
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(ScriptPathsTest, WhatWasCheckedIsAllThatIsReachedWhenItIsSwappedForALinkAfterwards)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(at("game/pic.png")));
    // The same valid picture is saved outside, so OpenAsPicture cannot fail below merely because
    // the link leads to bad image data.
    ASSERT_TRUE(picture.save(at("outside/secret.png")));
    // The rule checks these names, then something swaps them for links out:
    // the files, and the folder on the way to one.
    const FolderItem file = state.Files.Resolve(host.root, QStringLiteral("in.txt"));
    const FolderItem image = state.Files.Resolve(host.root, QStringLiteral("pic.png"));
    const FolderItem folder = state.Files.Resolve(host.root, QStringLiteral("sub"));
    const FolderItem inFolder = state.Files.Resolve(host.root, QStringLiteral("sub/in.txt"));
    for (const FolderItem& checked : {file, image, folder, inFolder})
        ASSERT_FALSE(checked.isNull());
    swap("game/in.txt", "outside/secret.txt");
    swap("game/pic.png", "outside/secret.png");
    swap("game/sub", "outside");

    QByteArray data;
    EXPECT_FALSE(file.readAll(data));
    EXPECT_FALSE(inFolder.readAll(data));
    EXPECT_FALSE(state.ImageFiles.OpenAsPicture(image));
    // This call and the three deletions are not checked by a return value. The state of the
    // outside files afterwards shows whether any of them followed a link.
    file.setMacTypeAndCreator(QStringLiteral("TEXT"), QStringLiteral("ttxt"));
    inFolder.Delete();
    folder.Delete();
    file.Delete();

    EXPECT_EQ(bytes("outside/secret.txt"), "kept");
    EXPECT_EQ(bytes("outside/picked.txt"), "kept");
    char type[8];
    // getxattr returns -1 when the attribute is absent, so a negative result means that no type
    // was written to the file behind the link.
    EXPECT_LT(getxattr(QFile::encodeName(at("outside/secret.txt")).constData(), "user.mac.type", type, sizeof type), 0);
}

} // namespace
