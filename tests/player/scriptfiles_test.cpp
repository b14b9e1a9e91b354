/*
 * Runs short scripts through the interpreter against real files in a temporary folder and checks
 * the script's variables, the bytes on disk and the errors the host was given. A typical test lays
 * out a file, runs some script lines and reads the variables back. Files opened by a script stay
 * open in the shared interpreter state between runs, which lets a test append to a file between
 * two runs and read on under the same number. Reported errors gather in the host, so tests clear
 * them before a case that expects an exact list.
 */
#include "framework/files/extendedattributes.h"
#include "interpreterfixture.h"
#include "player/stdlib/scriptinputfile.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Ties the interpreter's game folder to a fresh temporary folder for each test, so relative names
// in a script and in the helpers mean the same file.
class ScriptFilesTest : public InterpreterFixture
{
protected:
    // The scripted dialogs are one shared instance; without the reset, answers and shown dialogs
    // left by an earlier test would leak into this one.
    ScriptFilesTest()
    {
        host.root = FolderItem(folder.path());
        ScriptedDialogs::instance().reset();
    }
    // Script files are closed here because this body runs before the folder member is destroyed,
    // so no file is still open when its folder is removed.
    ~ScriptFilesTest() override { state.Files.CloseAll(); }

    QString path(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
    // A file that can't be opened gives a marker text instead of nothing, so a check for an empty
    // file can't pass because the file is absent.
    QByteArray bytes(const char* name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Replaces earlier content, as WriteOnly truncates. The QFile closes on return, so the data
    // has reached the file before the next script runs. A failed ASSERT leaves only this helper,
    // not the calling test.
    void put(const char* name, const QByteArray& data) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // Another program writes on at the end of the file.
    void append(const char* name, const QByteArray& data) const
    {
        // Append mode leaves the existing bytes alone and uses a handle of its own, so the reading
        // position of a file the script holds open doesn't move.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(data);
    }

    QTemporaryDir folder;
};

TEST_F(ScriptFilesTest, WritesLinesEndingInCarriageReturnAndReadsThemBack)
{
    // The empty FILEWRITELINE still adds its CR while the empty FILEWRITE adds nothing: "A" CR,
    // CR, then "B" gives 41 0d 0d 42.
    run(lines({"OPENOUTFILE 1, \"out.txt\"", "FILEWRITELINE 1, \"A\"", "FILEWRITELINE 1, \"\"", "FILEWRITE 1, \"\"",
               "FILEWRITE 1, \"B\"", "CLOSEOUTFILE 1"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(bytes("out.txt").toHex(' '), QByteArray("41 0d 0d 42"));

    // Two CRs make two lines, "A" and an empty one. The third and fourth reads are at the end of
    // the file and give the empty text without an error, so a script can't tell them from an empty
    // line by the text alone.
    put("in.txt", "A\r\r");
    run(lines({"OPENINFILE 2, \"in.txt\"", "LET a$ = FILEREADLINE$(2)", "LET b$ = FILEREADLINE$(2)",
               "LET c$ = FILEREADLINE$(2)", "LET d$ = FILEREADLINE$(2)", "CLOSEINFILE 2"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("a$"), "A");
    EXPECT_EQ(text("b$"), "");
    EXPECT_EQ(text("c$"), "");
    EXPECT_EQ(text("d$"), "");
}

// A line ends at CR, LF or CR LF, whichever system wrote the file.
TEST_F(ScriptFilesTest, ALineEndsAtCarriageReturnLineFeedOrBoth)
{
    const QByteArray full(ScriptInputFile::LongestLine, 'a');
    // The rows at the cap check that a cut line takes exactly one line end with it: after a full
    // line, "\n\nnext" gives one empty line and not two, and "\r\nnext" gives none.
    const struct {
        const char* name;
        QByteArray data;
        std::vector<QByteArray> lines; // then the empty text at the end
    } cases[] = {
        {"CR", "one\rtwo\rthree\r", {"one", "two", "three"}},
        {"LF", "one\ntwo\nthree\n", {"one", "two", "three"}},
        {"CR LF", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"empty line between, LF", "a\n\nb", {"a", "", "b"}},
        {"empty line between, CR LF", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"CR, then CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"LF, then CR", "a\n\rb", {"a", "", "b"}},
        {"no final line end", "last", {"last"}},
        {"other control bytes stay", QByteArray("t\tx\0y\x0bz\n", 8), {QByteArray("t\tx\0y\x0bz", 7)}},
        // A line as long as the cap, or twice as long, keeps the line end that follows it.
        {"the cap, CR LF", full + "\r\nnext", {full, "next"}},
        {"twice the cap, CR LF", full + full + "\r\nnext\r\n", {full, full, "next"}},
        {"the cap, LF, then LF", full + "\n\nnext", {full, "", "next"}},
        {"the cap, CR, then CR LF", full + "\r\r\nnext", {full, "", "next"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put("lines.txt", c.data);
        std::vector<QByteArray> script{"OPENINFILE 1, \"lines.txt\""};
        // Reads two lines more than expected: for three lines l0 to l4 are set, and l3 and l4 must
        // be empty. A line end counted twice would push a real line into these extra reads.
        for (size_t i = 0; i <= c.lines.size() + 1; ++i)
            script.push_back("LET l" + QByteArray::number(qulonglong(i)) + "$ = FILEREADLINE$(1)");
        script.push_back("CLOSEINFILE 1");
        // These are pointers into the arrays held by script, so they are gathered once it is
        // complete, and it must stay unchanged until run returns.
        std::vector<const char*> texts;
        for (const QByteArray& line : script)
            texts.push_back(line.constData());
        run(lines(texts));
        ASSERT_TRUE(host.errors.empty());
        for (size_t i = 0; i <= c.lines.size() + 1; ++i) {
            const QByteArray name = "l" + QByteArray::number(qulonglong(i)) + "$";
            EXPECT_EQ(text(name.constData()), i < c.lines.size() ? c.lines[i] : QByteArray()) << name.constData();
        }
    }
}

// The file is read in buffers; a CR LF split between two of them is still one line end.
TEST_F(ScriptFilesTest, ACarriageReturnLineFeedAcrossTwoReadsIsOneLineEnd)
{
    // The lengths lie around multiples of 16384. With 16383 letters the CR is at offset 16383, the
    // last byte of the first 16 KiB, and the LF at 16384 starts the next; 32767 does the same one
    // block later. The other two keep the pair together on either side of the boundary.
    for (const qsizetype length : {16382, 16383, 16384, 32767}) {
        SCOPED_TRACE(length);
        put("split.txt", QByteArray(length, 'a') + "\r\nb\r\n");
        run(lines({"OPENINFILE 1, \"split.txt\"", "LET n = LEN(FILEREADLINE$(1))", "LET b$ = FILEREADLINE$(1)",
                   "LET c$ = FILEREADLINE$(1)", "CLOSEINFILE 1"}));
        ASSERT_TRUE(host.errors.empty());
        EXPECT_EQ(number("n"), double(length));
        // If the LF were taken for a line of its own, b$ would be empty here and "b" would move on
        // to c$.
        EXPECT_EQ(text("b$"), "b");
        EXPECT_EQ(text("c$"), "");
    }
}

// Another program writes the file while the game reads it: the LF of a CR LF
// that comes after its CR was read still belongs to that line end.
TEST_F(ScriptFilesTest, ALineFeedWrittenAfterItsCarriageReturnWasReadIsNoLine)
{
    const QByteArray full(ScriptInputFile::LongestLine, 'a');
    // The second read of each row meets the end of the file before the rest is appended, and that
    // must not make the reader forget the LF it may still skip. In the first row the appended LF
    // completes the CR after "one", so "two" comes next; the lone LF after it is a real empty
    // line. In the last row the CR LF was already complete, so the appended LF counts as an empty
    // line.
    const struct {
        const char* name;
        QByteArray before;
        QByteArray appended;
        std::vector<QByteArray> lines; // read before, then after the appending
    } cases[] = {
        {"a line", "one\r", "\ntwo\r\n\nthree", {"one", "", "two", "", "three"}},
        {"a line as long as the cap", full + "\r", "\nnext", {full, "", "next", "", ""}},
        {"CR LF already whole", "one\r\n", "\ntwo", {"one", "", "", "two", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put("growing.txt", c.before);
        run(lines({"OPENINFILE 1, \"growing.txt\"", "LET a$ = FILEREADLINE$(1)", "LET b$ = FILEREADLINE$(1)"}));
        // Taken before the second run, which goes on reading from the file still open under number
        // 1.
        std::vector<QByteArray> read{text("a$"), text("b$")};
        append("growing.txt", c.appended);
        run(lines({"LET c$ = FILEREADLINE$(1)", "LET d$ = FILEREADLINE$(1)", "LET e$ = FILEREADLINE$(1)",
                   "CLOSEINFILE 1"}));
        ASSERT_TRUE(host.errors.empty());
        read.insert(read.end(), {text("c$"), text("d$"), text("e$")});
        EXPECT_EQ(read, c.lines);
    }
}

// A line cut at the cap owns the line end right after it, also when that is
// written only after the line was read: the file gives the same lines
// whenever its line ends arrive (a read at the end gives the empty text).
TEST_F(ScriptFilesTest, ALineEndWrittenAfterALineCutAtTheCapIsThatLinesOwn)
{
    const QByteArray full(ScriptInputFile::LongestLine, 'a');
    // A full line is shown as "<full>" in the lines read.
    const QByteArray F = "<full>";
    // At most one line end is owed per cut line, and it may arrive in halves. For "CR, then its
    // LF" the appended CR is swallowed and both reads give the empty text, then the LF is
    // swallowed too and "next" follows. For "CR, then another CR" the second CR can't complete the
    // first, so it ends an empty line. With "text first" the letter b shows that the line simply
    // went on, and the CR LF ends "b".
    const struct {
        const char* name;
        std::vector<QByteArray> pieces; // written one after the other
        std::vector<QByteArray> lines;  // two read after each piece
    } cases[] = {
        {"CR LF", {full, "\r\nnext\r\n"}, {F, "", "next", ""}},
        {"LF", {full, "\nnext"}, {F, "", "next", ""}},
        {"CR", {full, "\rnext"}, {F, "", "next", ""}},
        {"CR, then its LF", {full, "\r", "\nnext"}, {F, "", "", "", "next", ""}},
        {"twice the cap", {full + full, "\r\nnext"}, {F, F, "next", ""}},
        {"one line end only", {full, "\n\nnext"}, {F, "", "", "next"}},
        {"CR, then another CR", {full, "\r", "\rnext"}, {F, "", "", "", "", "next"}},
        {"text first", {full, "b\r\n"}, {F, "", "b", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first piece is in place before the file is opened, which is why the loop below
        // appends only from the second piece on.
        put("growing.txt", c.pieces.front());
        run("OPENINFILE 1, \"growing.txt\"");
        std::vector<QByteArray> read;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            if (i > 0)
                append("growing.txt", c.pieces[i]);
            run(lines({"LET a$ = FILEREADLINE$(1)", "LET b$ = FILEREADLINE$(1)"}));
            // Swapping a full line for the short marker keeps the output of a failed comparison
            // readable.
            for (const char* name : {"a$", "b$"})
                read.push_back(text(name) == full ? F : text(name));
        }
        run("CLOSEINFILE 1");
        ASSERT_TRUE(host.errors.empty());
        EXPECT_EQ(read, c.lines);
    }
}

// What a line owes is kept with its own file: another file read meanwhile,
// or a file opened again under the number, starts afresh.
TEST_F(ScriptFilesTest, TheLineEndALineOwesBelongsToItsOwnFile)
{
    const QByteArray full(ScriptInputFile::LongestLine, 'a');
    put("full.txt", full);
    put("other.txt", "\none\n");
    // Files 1 and 3 each read a full line and are then owed a line end. File 2 begins with an LF
    // that must still count as an empty line, and so must the same LF once number 3 is opened
    // again on the other file. Were the debt shared, a$ or c$ would be "one".
    run(lines({"OPENINFILE 1, \"full.txt\"", "OPENINFILE 2, \"other.txt\"", "LET n = LEN(FILEREADLINE$(1))",
               "LET a$ = FILEREADLINE$(2)", "LET b$ = FILEREADLINE$(2)", "OPENINFILE 3, \"full.txt\"",
               "LET m = LEN(FILEREADLINE$(3))", "OPENINFILE 3, \"other.txt\"", "LET c$ = FILEREADLINE$(3)"}));
    EXPECT_EQ(number("n"), double(full.size()));
    EXPECT_EQ(text("a$"), "");
    EXPECT_EQ(text("b$"), "one");
    EXPECT_EQ(number("m"), double(full.size()));
    EXPECT_EQ(text("c$"), "");
    // File 1 has waited through the reads of the other files; its CR LF arrives only now and must
    // still be skipped, so that d$ is "next" and not empty.
    append("full.txt", "\r\nnext");
    run(lines({"LET d$ = FILEREADLINE$(1)", "LET e$ = FILEREAD$(3, 10)", "CLOSEINFILE 1", "CLOSEINFILE 2",
               "CLOSEINFILE 3"}));
    ASSERT_TRUE(host.errors.empty());
    EXPECT_EQ(text("d$"), "next");
    // FILEREAD$ hands back bytes as they are, so the LF after "one" is part of the result.
    EXPECT_EQ(text("e$"), "one\n");
}

// FILEREAD$ goes on after the line end that the last line owns, as it does
// after one that was there when the line was read.
TEST_F(ScriptFilesTest, FileReadGoesOnAfterTheLineEndTheLastLineOwns)
{
    const QByteArray full(ScriptInputFile::LongestLine, 'a');
    // Only a line end directly at the reading position is skipped. In the last row the next byte
    // is "r", so nothing is dropped and the later CR LF comes back as plain bytes.
    const struct {
        const char* name;
        QByteArray before, appended, bytes;
    } cases[] = {
        {"after a line cut at the cap", full, "\r\nrest", "rest"},
        {"after a CR", "one\r", "\nrest", "rest"},
        {"no line end comes", full, "rest\r\n", "rest\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put("growing.txt", c.before);
        run(lines({"OPENINFILE 1, \"growing.txt\"", "LET a$ = FILEREADLINE$(1)"}));
        append("growing.txt", c.appended);
        run(lines({"LET b$ = FILEREAD$(1, 10)", "CLOSEINFILE 1"}));
        ASSERT_TRUE(host.errors.empty());
        EXPECT_EQ(text("b$"), c.bytes);
    }
}

TEST_F(ScriptFilesTest, ReadsLinesAndRunsOfBytesFromOneStream)
{
    put("crlf.txt", "one\r\ntwo\nthree\rlast");
    // Lines and byte runs share one position: after "one" and its CR LF, two bytes give "tw", and
    // the next line is only the remaining "o". Asking for 100 bytes at the end gives the empty
    // text, not an error.
    run(lines({"OPENINFILE 1, \"crlf.txt\"", "LET a$ = FILEREADLINE$(1)", "LET b$ = FILEREAD$(1, 2)",
               "LET c$ = FILEREADLINE$(1)", "LET d$ = FILEREADLINE$(1)", "LET e$ = FILEREAD$(1, 2)",
               "LET f$ = FILEREADLINE$(1)", "LET g$ = FILEREAD$(1, 100)"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("a$"), "one");
    EXPECT_EQ(text("b$"), "tw");
    EXPECT_EQ(text("c$"), "o");
    EXPECT_EQ(text("d$"), "three");
    EXPECT_EQ(text("e$"), "la");
    EXPECT_EQ(text("f$"), "st");
    EXPECT_EQ(text("g$"), "");

    // A CR is the whole line end when no LF follows it: FILEREAD$ goes on after it.
    put("cr.txt", "x\r\r\ny");
    run(lines({"OPENINFILE 2, \"cr.txt\"", "LET a$ = FILEREADLINE$(2)", "LET b$ = FILEREAD$(2, 10)"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("a$"), "x");
    EXPECT_EQ(text("b$"), "\r\ny");

    // The length is given because the data holds a zero byte, at which a plain C string would end.
    // The file number 5.4 in the script below reaches file 5, the highest number accepted.
    put("bytes.bin", QByteArray("x\ry\0z", 5));
    run(lines({"OPENINFILE 5, \"bytes.bin\"", "LET a$ = FILEREADLINE$(5.4)", "LET b$ = FILEREAD$(5, 10)"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("a$"), "x");
    EXPECT_EQ(text("b$"), QByteArray("y\0z", 3));
}

TEST_F(ScriptFilesTest, OutputAndInputNumbersAreSeparateAndReopeningClosesTheOldFile)
{
    put("in.txt", "kept\r");
    // Number 1 is open for output and input at once. Opening second.txt under output number 1
    // closes first.txt with its text written, while the input file under the same number stays
    // usable.
    run(lines({"OPENOUTFILE 1, \"first.txt\"", "OPENINFILE 1, \"in.txt\"", "FILEWRITE 1, \"one\"",
               "OPENOUTFILE 1, \"second.txt\"", "FILEWRITE 1, \"two\"", "CLOSEOUTFILE 1",
               "LET a$ = FILEREADLINE$(1)"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("a$"), "kept");
    EXPECT_EQ(bytes("first.txt"), "one");
    EXPECT_EQ(bytes("second.txt"), "two");

    // The end of a run flushes and closes what is still open.
    run(lines({"OPENOUTFILE 3, \"open.txt\"", "FILEWRITE 3, \"pending\""}));
    // The script left file 3 open, so its text may still be buffered; closing writes it out and
    // empties the slot, which is indexed by the script's own file number.
    state.Files.CloseAll();
    EXPECT_EQ(bytes("open.txt"), "pending");
    EXPECT_FALSE(state.Files.FILEOUT[3]);
}

TEST_F(ScriptFilesTest, ReportsTheErrorsOfTheFileStatementsAndFunctions)
{
    const QString invalidPath = QStringLiteral("Invalid file path");
    // The rows also fix which check comes first: with both a bad number and a bad path OPENOUTFILE
    // reports the number, but OPENINFILE reports the name. They fix how fractions are shown too:
    // FILEWRITE names file 2.5 as given, while FILEREADLINE$ cuts 2.9 down to 2.
    const struct {
        const char* statement;
        QString message;
    } cases[] = {
        {"OPENOUTFILE 0, \"a.txt\"", QStringLiteral("Invalid file number: 0")},
        {"OPENOUTFILE 6, \"a.txt\"", QStringLiteral("Invalid file number: 6")},
        {"OPENOUTFILE 7, \"/etc/x\"", QStringLiteral("Invalid file number: 7")},
        {"OPENINFILE 7, \"/etc/x\"", QStringLiteral("File name is invalid.")},
        {"OPENINFILE 7, \"a.txt\"", QStringLiteral("Invalid file number: 7")},
        {"OPENOUTFILE 1, \"nofolder/a.txt\"", QStringLiteral("File can't be created.")},
        {"FILEWRITELINE 3, \"x\"", QStringLiteral("Tried to access uninitialized file ID \"3\".")},
        {"FILEWRITE 2.5, \"x\"", QStringLiteral("Tried to access uninitialized file ID \"2.5\".")},
        {"CLOSEOUTFILE 5", QStringLiteral("Tried to access uninitialized file ID \"5\".")},
        {"CLOSEINFILE 0", QStringLiteral("Invalid file number: 0")},
        {"CLOSEINFILE 4", QStringLiteral("Tried to access uninitialized file ID \"4\".")},
        {"LET a$ = FILEREADLINE$(6)", QStringLiteral("Invalid file number: 6")},
        {"LET a$ = FILEREADLINE$(2.9)", QStringLiteral("Tried to access uninitialized file ID \"2\".")},
        {"LET a$ = FILEREAD$(0, 3)", QStringLiteral("Invalid file number: 0")},
        {"LET a$ = FILEREAD$(1, 3)", QStringLiteral("Tried to access uninitialized file ID \"1\".")},
        {"DELETEFILE \"missing.txt\"", invalidPath},
        {"SETFILETYPE \"missing.txt\", \"TEXT\"", invalidPath},
        {"SETFILECREATOR \"missing.txt\", \"ttxt\"", invalidPath},
        {"LET n = FILEDATALENGTH(\"missing.txt\")", invalidPath},
        {"LET a$ = FILETYPE$(\"missing.txt\")", invalidPath},
        {"LET a$ = FILECREATOR$(\"missing.txt\")", invalidPath},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        host.errors.clear();
        // The second statement shows whether the run went on: an error must end it, so after keeps
        // the value 0.
        run(lines({c.statement, "LET after = 1"}));
        ASSERT_EQ(messages(), std::vector<QString>{c.message});
        EXPECT_EQ(host.errors[0].location, CardLocation);
        EXPECT_EQ(host.errors[0].line, 1);
        EXPECT_EQ(number("after"), 0);
    }
    host.errors.clear();
    // Asking whether a file exists is the exception: a missing file is the answer 0, not an error,
    // and the script continues.
    run(lines({"LET n = FILEEXISTS(\"missing.txt\")", "LET after = 1"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(number("n"), 0);
    EXPECT_EQ(number("after"), 1);
}

// A write that the system takes only in part, or not at all, ends the run
// with a report naming the file and the system's reason; what fitted stays.
TEST_F(ScriptFilesTest, AWriteTheSystemRefusesEndsTheRunWithTheReason)
{
    constexpr qsizetype limit = 64 * 1024;
    // Written before the size limit is in force, since this file is itself longer than the limit.
    put("big.txt", QByteArray(limit + 100, 'b'));
    // The report names the path with symbolic links resolved. The folder is resolved rather than
    // the file, because out.txt doesn't exist yet and canonicalFilePath gives an empty result for
    // a missing file.
    const QString out = QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("/out.txt");
    for (const char* write : {"FILEWRITE 1, a$", "FILEWRITELINE 1, a$"}) {
        SCOPED_TRACE(write);
        host.errors.clear();
        {
            // The limit applies only inside this block, so the checks and later file work run
            // without it.
            const FileSizeLimit limited(limit);
            ASSERT_TRUE(limited.ok());
            // The read asks for 70000 bytes and gets the 65636 there are. After the two bytes of
            // "ok" only 65534 of them fit below the limit of 65536, so the write is cut short.
            // That write is the fifth line, the one the error must name.
            run(lines({"OPENINFILE 2, \"big.txt\"", "LET a$ = FILEREAD$(2, 70000)", "OPENOUTFILE 1, \"out.txt\"",
                       "FILEWRITE 1, \"ok\"", write, "CLOSEOUTFILE 1", "LET after = 1"}));
        }
        ASSERT_EQ(messages(), std::vector<QString>{QStringLiteral("File can't be written: \"%1\" (File too large).").arg(out)});
        EXPECT_EQ(host.errors[0].line, 5);
        EXPECT_EQ(number("after"), 0);
        // The run ended before its CLOSEOUTFILE, so the file is closed here before its size is
        // measured.
        state.Files.CloseAll();
        EXPECT_EQ(QFileInfo(out).size(), limit);
    }

    // On a full disk not even a short text is written.
    FullDisk disk;
    // The checks under the size limit have already run by now; skipping leaves out just the part
    // that needs a full disk.
    if (!disk.ok())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    host.root = FolderItem(disk.folder());
    host.errors.clear();
    run(lines({"OPENOUTFILE 3, \"saved.txt\"", "FILEWRITELINE 3, \"score\"", "CLOSEOUTFILE 3", "LET after = 1"}));
    // Resolved after the run because the file must exist for that. Creating it works even on the
    // full disk; only the write fails, which leaves it with size 0.
    const QString saved = QFileInfo(disk.path(QStringLiteral("saved.txt"))).canonicalFilePath();
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("File can't be written: \"%1\" (No space left on device).").arg(saved)});
    EXPECT_EQ(number("after"), 0);
    EXPECT_EQ(QFileInfo(saved).size(), 0);
}

TEST_F(ScriptFilesTest, ScriptsReachOnlyTheGamesFolderAndFilesThePlayerChose)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret");
    }
    // The same outside file as a relative path that climbs out of the game's folder, so both the
    // absolute and the relative spelling are tried on a file that really exists.
    const QByteArray up = QDir(folder.path()).relativeFilePath(secret).toUtf8();
    const QByteArray names[] = {secret.toUtf8(), up, "a/../../x.txt", "/etc/passwd", ""};
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.constData());
        host.errors.clear();
        // FILEEXISTS answers 0 without an error even for a file that is there, so the single
        // message expected comes from OPENINFILE. The temporary byte arrays live until the whole
        // run call is finished, which keeps the pointers passed to lines valid.
        run(lines({QByteArray("LET n = FILEEXISTS(\"" + name + "\")").constData(),
                   QByteArray("OPENINFILE 1, \"" + name + "\"").constData()}));
        EXPECT_EQ(number("n"), 0);
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("File name is invalid.")});
        host.errors.clear();
        run(QByteArray("DELETEFILE \"" + name + "\""));
        EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Invalid file path")});
    }
    // Two of the names led to this file, so it shows that the refused DELETEFILE did not touch it.
    EXPECT_TRUE(QFile::exists(secret));

    // A file chosen in the open dialog may be read by its full path.
    ScriptedDialogs::instance().answerFile(FolderItem(secret));
    host.errors.clear();
    // The same full path that was refused above is accepted once the dialog has returned it.
    run(lines({"LET p$ = OPENFILE$(\"text\")", "OPENINFILE 1, p$", "LET a$ = FILEREADLINE$(1)"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("p$"), secret.toUtf8());
    EXPECT_EQ(text("a$"), "secret");
    EXPECT_EQ(ScriptedDialogs::instance().shown().back().nameFilters, QStringList{QStringLiteral("Text files (*)")});

    // A cancelled dialog gives the empty text and the script goes on.
    run(lines({"LET p$ = SAVEFILE$(\"name.txt\")", "LET after = 1"}));
    EXPECT_EQ(text("p$"), "");
    EXPECT_EQ(number("after"), 1);
    EXPECT_EQ(ScriptedDialogs::instance().shown().back().suggestedName, QStringLiteral("name.txt"));
    EXPECT_EQ(ScriptedDialogs::instance().shown().back().nameFilters, QStringList{QStringLiteral("All files (*)")});

    // Names in subfolders of the game's folder are fine.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("saves")));
    host.errors.clear();
    // The length is 2 for "ok", and the last FILEEXISTS runs after DELETEFILE, so it must change
    // from 1 to 0.
    run(lines({"OPENOUTFILE 1, \"saves/slot1.txt\"", "FILEWRITE 1, \"ok\"", "CLOSEOUTFILE 1",
               "LET n = FILEDATALENGTH(\"saves/slot1.txt\")", "LET e = FILEEXISTS(\"saves/slot1.txt\")",
               "DELETEFILE \"saves/slot1.txt\"", "LET gone = FILEEXISTS(\"saves/slot1.txt\")"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(number("n"), 2);
    EXPECT_EQ(number("e"), 1);
    EXPECT_EQ(number("gone"), 0);
}

TEST_F(ScriptFilesTest, KeepsTheMacTypeAndCreatorWhereTheFileSystemCan)
{
    // The type and creator are first read straight after the file is made, which shows what a new
    // file gets. They are then set one at a time, so setting the creator must leave the new type
    // in place.
    run(lines({"OPENOUTFILE 1, \"typed.txt\"", "CLOSEOUTFILE 1", "LET t$ = FILETYPE$(\"typed.txt\")",
               "LET c$ = FILECREATOR$(\"typed.txt\")", "SETFILETYPE \"typed.txt\", \"DATA\"",
               "SETFILECREATOR \"typed.txt\", \"Abcd\"", "LET t2$ = FILETYPE$(\"typed.txt\")",
               "LET c2$ = FILECREATOR$(\"typed.txt\")"}));
    EXPECT_TRUE(host.errors.empty());
    if (text("t$").isEmpty())
        GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_EQ(text("t$"), "TEXT");
    EXPECT_EQ(text("c$"), "ttxt");
    EXPECT_EQ(text("t2$"), "DATA");
    EXPECT_EQ(text("c2$"), "Abcd");
}

TEST_F(ScriptFilesTest, WithoutExtendedAttributesTheCompanionKeepsTheTypeAndCreator)
{
    // A switch shared by the whole process: it is put back right after the run, before any check,
    // so that it can't stay on for later tests.
    ExtendedAttributes::off() = true;
    run(lines({"OPENOUTFILE 1, \"typed.txt\"", "CLOSEOUTFILE 1", "LET t$ = FILETYPE$(\"typed.txt\")",
               "SETFILETYPE \"typed.txt\", \"DATA\"", "SETFILECREATOR \"typed.txt\", \"Abcd\"",
               "LET t2$ = FILETYPE$(\"typed.txt\")", "LET c2$ = FILECREATOR$(\"typed.txt\")"}));
    ExtendedAttributes::off() = false;
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(text("t$"), "TEXT");
    EXPECT_EQ(text("t2$"), "DATA");
    EXPECT_EQ(text("c2$"), "Abcd");
    // The type and creator go into the companion "._typed.txt"; the file's own content must stay
    // empty.
    EXPECT_EQ(bytes("typed.txt"), "");
    EXPECT_TRUE(QFile::exists(path("._typed.txt")));
}

TEST_F(ScriptFilesTest, ACompanionLinkedOutsideIsReplacedNeverWrittenThrough)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret");
    }
    put("other.txt", "other");
    // Both companion names are links to the outside file before the script runs. One belongs to a
    // file the script will create, the other to a file already there, which covers both ways a
    // companion gets written: on creation and through SETFILETYPE.
    for (const char* companion : {"._status.txt", "._other.txt"})
        ASSERT_TRUE(QFile::link(secret, path(companion)));
    ExtendedAttributes::off() = true;
    run(lines({"OPENOUTFILE 1, \"status.txt\"", "CLOSEOUTFILE 1", "SETFILETYPE \"other.txt\", \"DATA\"",
               "LET t$ = FILETYPE$(\"status.txt\")", "LET o$ = FILETYPE$(\"other.txt\")"}));
    // Put back before the ASSERT below, which would otherwise leave the test with the switch still
    // on.
    ExtendedAttributes::off() = false;
    EXPECT_TRUE(host.errors.empty());
    QFile kept(secret);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "secret");
    EXPECT_EQ(text("t$"), "TEXT");
    EXPECT_EQ(text("o$"), "DATA");
    // The types were read back correctly above, so the companions were written; here they must no
    // longer be links, and the linked file has kept its text.
    for (const char* companion : {"._status.txt", "._other.txt"})
        EXPECT_FALSE(QFileInfo(path(companion)).isSymLink()) << companion;
}

TEST_F(ScriptFilesTest, OnlyRegularFilesAreOpenedAndLongLinesAreCut)
{
    // A FIFO neither blocks the open nor is read.
    ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    // Opening the pipe for input reports nothing but leaves number 1 unopened, so the one message
    // comes from the read after it. Output, below, is refused by the open statement itself.
    run(lines({"OPENINFILE 1, \"pipe\"", "LET a$ = FILEREADLINE$(1)"}));
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Tried to access uninitialized file ID \"1\".")});
    host.errors.clear();
    run("OPENOUTFILE 2, \"pipe\"");
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("File can't be created.")});

    // A line longer than the cap comes in pieces.
    put("long.txt", QByteArray(ScriptInputFile::LongestLine + 3, 'a') + "\rb");
    host.errors.clear();
    // The line is three bytes over the cap: the first read gives the full cap, the second the
    // remaining 3 up to the CR, and the third starts cleanly at "b".
    run(lines({"OPENINFILE 1, \"long.txt\"", "LET n = LEN(FILEREADLINE$(1))", "LET m = LEN(FILEREADLINE$(1))",
               "LET b$ = FILEREADLINE$(1)"}));
    EXPECT_TRUE(host.errors.empty());
    EXPECT_EQ(number("n"), double(ScriptInputFile::LongestLine));
    EXPECT_EQ(number("m"), 3);
    EXPECT_EQ(text("b$"), "b");
}

TEST_F(ScriptFilesTest, TheCancelKeyEndsALongRead)
{
    put("long.txt", QByteArray(1000, 'a'));
    // The player presses the cancel key while the tenth byte is read.
    // The press is taken once, as the game window takes it.
    bool pressed = false;
    // The hook is called as the script yields, which can be before the file is open, hence the
    // null check. Once pressed is set, cancel goes back to false on the next call, so the key
    // counts as one press.
    host.onYield = [&] {
        host.cancel = !pressed && state.Files.FILEIN[1] && state.Files.FILEIN[1]->pos() >= 10;
        pressed = pressed || host.cancel;
    };
    run(lines({"OPENINFILE 1, \"long.txt\"", "LET a$ = FILEREADLINE$(1)", "LET after = 1"}));
    // The hook refers to the local variable pressed, so it is removed before that goes out of
    // scope.
    host.onYield = {};
    host.cancel = false;
    EXPECT_EQ(host.closeUps, std::vector<bool>{true});
    // The assignment never happens: the ten bytes already read are dropped with the run.
    EXPECT_EQ(text("a$"), "");
    EXPECT_EQ(number("after"), 0);
    // The position shows that the key is looked at between single bytes; a check only after the
    // whole line would leave it at 1000.
    EXPECT_EQ(state.Files.FILEIN[1]->pos(), 10);
}

} // namespace
