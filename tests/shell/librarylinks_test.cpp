/*
 * Runs the link check over the real src/ folder with the installed Qt headers, and over small
 * trees with a made-up header folder. The fixture trees go through write() into temporary folders,
 * and the problem lines are compared as one string, so their wording and order count.
 */
#include "librarylinks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<QString, QByteArray>>;

// The assertions return from this helper alone, so a failed write is recorded while the test goes
// on.
void write(const QDir& root, const Files& files)
{
    for (const auto& [path, text] : files) {
        ASSERT_TRUE(root.mkpath(QFileInfo(path).path()));
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
}

// One problem a line, so that a failure reads plainly.
std::string lines(const QStringList& problems)
{
    return problems.join(QLatin1Char('\n')).toStdString();
}

// The header folder comes from the Qt that the test runs with, so headers are looked up among that
// installation's modules.
TEST(LibraryLinks, EveryLibraryLinksTheQtModulesItUses)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("VIRIRIV_SOURCE_DIR"));
    const QString sources = qEnvironmentVariable("VIRIRIV_SOURCE_DIR") + QStringLiteral("/src");
    EXPECT_EQ(lines(LibraryLinks::mismatches(sources, QLibraryInfo::path(QLibraryInfo::HeadersPath))), "");
}

TEST(LibraryLinks, FixtureTrees)
{
    // Qt's header folders as far as the cases need them.
    QTemporaryDir qt;
    // Empty files will do, since the lookup asks only whether a header exists in a module's
    // folder.
    write(QDir(qt.path()), {{"QtCore/QString", ""}, {"QtWidgets/QWidget", ""}, {"QtNetwork/QTcpSocket", ""}});
    // QPushButton is missing from the header folder on purpose: its include names QtWidgets, so no
    // lookup is needed. In the FFmpeg case media includes a header without linking, while
    // gamebuild links but has its include commented out, so both directions are reported,
    // gamebuild first by folder name.
    const struct {
        const char* name;
        Files files;
        QStringList expected;
    } cases[] = {
        {"matching modules pass",
         {{"model/CMakeLists.txt", "viririv_library(viririv_model viririv_framework Qt6::Core Qt6::Widgets)\n"},
          {"model/a.h", "#include <QString>\n#include <QtWidgets/QPushButton>\n#include \"model/b.h\"\n"},
          {"model/sub/b.cpp", "#include <QWidget>\n#include <vector>\n"}},
         {}},
        {"a module linked but unused, and one used but not linked",
         {{"gamebuild/CMakeLists.txt", "viririv_library(viririv_gamebuild Qt6::Core Qt6::Network)\n"},
          {"gamebuild/a.cpp", "#include <QString>\n#include <QWidget>\n"}},
         {"gamebuild: links Qt6::Network, which it does not use", "gamebuild: uses Qt6::Widgets, which it does not link"}},
        {"FFmpeg counts as a module",
         {{"media/CMakeLists.txt", "viririv_library(viririv_media Qt6::Core)\n"},
          {"media/a.cpp", "#include <QString>\nextern \"C\" {\n#include <libavformat/avformat.h>\n}\n"},
          {"gamebuild/CMakeLists.txt", "viririv_library(viririv_gamebuild PkgConfig::FFMPEG)\n"},
          {"gamebuild/a.cpp", "// #include <libavcodec/avcodec.h>\n"}},
         {"gamebuild: links PkgConfig::FFMPEG, which it does not use",
          "media: uses PkgConfig::FFMPEG, which it does not link"}},
        {"a folder that builds no library is skipped",
         {{"player/a.cpp", "#include <QWidget>\n"}},
         {}},
    };
    // All cases share the one header folder, but each has its own source tree.
    for (const auto& c : cases) {
        QTemporaryDir dir;
        write(QDir(dir.path()), c.files);
        EXPECT_EQ(lines(LibraryLinks::mismatches(dir.path(), qt.path())), lines(c.expected)) << c.name;
    }
}

} // namespace
