/*
 * Runs the install script into a temporary folder and asks the desktop's command line tools what
 * they make of the result. SetUp installs afresh for each test, or skips the test if a tool is
 * missing. Programs are started through run() with an environment made up here, so the settings of
 * the user running the tests do not leak in. The two databases have to be updated in the prefix
 * before xdg-mime is asked about types and programs.
 */
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Finished {
    // Stays -1 when the program does not start, crashes or runs out of time, so a comparison with
    // 0 fails in those cases too.
    int exitCode = -1;
    QString output;
};

// Runs a program with only the environment given, output and errors together.
Finished run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Finished result;
    // The wait is given in milliseconds, so it lasts two minutes at most, and it also fails when
    // the program never started. After a timeout the QProcess destructor kills the program on
    // return.
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    // Trimming removes the final newline, so callers can compare the output with a plain text.
    result.output = QString::fromUtf8(process.readAll()).trimmed();
    return result;
}
}

// The install rules, run into a temporary prefix, and the desktop's tools
// reading what they installed.
class DesktopInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A missing tool skips the test instead of failing it. GTEST_SKIP returns from SetUp at
        // once, so nothing is installed and the test body does not run.
        for (const char* tool : {"update-mime-database", "update-desktop-database", "desktop-file-validate", "xdg-mime"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_TRUE(prefix.isValid());
        // Nothing of the user's own desktop set-up, no DESTDIR: every write lands in the prefix.
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), prefix.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), prefix.filePath(QStringLiteral("home/data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), prefix.filePath(QStringLiteral("home/config")));
        // With -P, cmake runs the given script without configuring a build. The definition of the
        // prefix has to stand before -P, or the script would not see it.
        const Finished install = run(QStringLiteral(VIRIRIV_CMAKE),
                                {QStringLiteral("-DCMAKE_INSTALL_PREFIX=") + prefix.path(), QStringLiteral("-P"),
                                 QStringLiteral(VIRIRIV_DESKTOP_INSTALL)},
                                environment);
        // A fatal failure in SetUp keeps the test body from running on a half-finished install.
        ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    }

    QString share(const QString& path) const { return prefix.filePath(QStringLiteral("share/") + path); }

    // xdg-mime with the prefix's share folder before the system's, or without it.
    Finished xdgMime(const QStringList& arguments, bool withPrefix) const
    {
        // A copy, so that the search path set here does not reach programs started later with the
        // fixture's environment.
        QProcessEnvironment queried = environment;
        // The colon that separates the folders is part of the name given to filePath. A prefix of
        // /tmp/p gives /tmp/p/share:/usr/share, and without the prefix the value is just
        // /usr/share.
        queried.insert(QStringLiteral("XDG_DATA_DIRS"),
                       (withPrefix ? prefix.filePath(QStringLiteral("share:")) : QString()) + QStringLiteral("/usr/share"));
        return run(QStringLiteral("xdg-mime"), arguments, queried);
    }

    // Deleted with everything in it when the test ends, so each test installs into an empty
    // folder.
    QTemporaryDir prefix;
    // Starts empty and does not copy the current process, so programs see only what SetUp puts in.
    QProcessEnvironment environment;
};

TEST_F(DesktopInstallTest, InstallsTheProgramEntryTypesAndIcons)
{
    EXPECT_TRUE(QFileInfo(prefix.filePath(QStringLiteral("bin/viririv"))).isExecutable());
    EXPECT_TRUE(QFileInfo(prefix.filePath(QStringLiteral("bin/viririv-player"))).isExecutable());
    EXPECT_TRUE(QFile::exists(share(QStringLiteral("mime/packages/viririv.xml"))));
    const struct {
        const char* path;
        // Repeats the size in the folder name, which the picture itself must really have.
        int edge;
    } icons[] = {
        {"icons/hicolor/16x16/apps/viririv.png", 16},
        {"icons/hicolor/48x48/apps/viririv.png", 48},
        {"icons/hicolor/256x256/apps/viririv.png", 256},
        {"icons/hicolor/48x48/mimetypes/application-x-viririv-project.png", 48},
        {"icons/hicolor/128x128/mimetypes/application-x-viririv-project.png", 128},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.path);
        const QImage image(share(QString::fromLatin1(icon.path)));
        // An image that cannot be loaded has the size 0x0, so this also catches a missing or
        // broken file.
        EXPECT_EQ(image.size(), QSize(icon.edge, icon.edge));
        EXPECT_TRUE(image.hasAlphaChannel());
    }

    const QString entry = share(QStringLiteral("applications/viririv.desktop"));
    const Finished validated = run(QStringLiteral("desktop-file-validate"), {entry}, environment);
    EXPECT_EQ(validated.exitCode, 0) << validated.output.toStdString();
    // The validator can print warnings and still exit with 0, so its output is searched as well.
    EXPECT_FALSE(validated.output.contains(QLatin1String("error"))) << validated.output.toStdString();
    EXPECT_FALSE(validated.output.contains(QLatin1String("warning"))) << validated.output.toStdString();
}

TEST_F(DesktopInstallTest, TheDesktopKnowsOurDocumentsAndOpensThemWithTheEditor)
{
    // The queries below read the files that these two tools generate from the installed ones, so
    // both have to run first.
    ASSERT_EQ(run(QStringLiteral("update-mime-database"), {share(QStringLiteral("mime"))}, environment).exitCode, 0);
    ASSERT_EQ(run(QStringLiteral("update-desktop-database"), {share(QStringLiteral("applications"))}, environment).exitCode,
              0);

    QTemporaryDir documents;
    // The second name has a space and an ending in capitals, and must still be recognised as a
    // project.
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"Game.qvproj", "application/x-viririv-project"},
        {"Old Game.QVPROJ", "application/x-viririv-project"},
        {"Sum.qvmethod", "application/x-viririv-method"},
        {"Ball.qvsprite", "application/x-viririv-sprite"},
    };
    for (const auto& document : cases) {
        SCOPED_TRACE(document.name);
        const QString path = documents.filePath(QString::fromLatin1(document.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is passed because the data begins with a zero byte. Measured as a C string it
        // would be empty.
        file.write(QByteArray("\x00\x10\x00\x03QVqv", 8));
        // Closing writes out buffered bytes before another program looks at the file.
        file.close();
        EXPECT_EQ(xdgMime({QStringLiteral("query"), QStringLiteral("filetype"), path}, true).output,
                  QString::fromLatin1(document.type));
        // The system alone does not know the type: it came with the install.
        EXPECT_NE(xdgMime({QStringLiteral("query"), QStringLiteral("filetype"), path}, false).output,
                  QString::fromLatin1(document.type));
        // The answer is the name of the desktop entry, not its path, and it can only be found with
        // the prefix on the search path.
        EXPECT_EQ(xdgMime({QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(document.type)}, true)
                      .output,
                  QStringLiteral("viririv.desktop"));
    }
}
