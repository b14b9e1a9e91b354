/*
 * Runs the scan over the real source tree, found through an environment variable, and over small
 * trees built in temporary folders. Both tests compare the violations joined into one text, so a
 * failure prints the offending files and names.
 */
#include "rawmenunames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates the parent folder first, because QFile makes no folders. The file is closed when the
// function returns, so its bytes are on disk before the scan reads them. ASSERT_TRUE needs a void
// function and leaves only this helper.
void write(const QDir& root, const QString& path, const QByteArray& text)
{
    ASSERT_TRUE(root.mkpath(QFileInfo(path).path()));
    QFile file(root.filePath(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

std::string lines(const QStringList& problems)
{
    return problems.join(QLatin1Char('\n')).toStdString();
}

TEST(RawMenuNames, EveryLibraryNamesMenuItemsThroughTheNamesHeader)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("VIRIRIV_SOURCE_DIR"));
    const QString root = qEnvironmentVariable("VIRIRIV_SOURCE_DIR") + QStringLiteral("/src");
    // With a wrong folder no names would be declared, and the comparison below would pass without
    // having checked anything.
    ASSERT_TRUE(QFileInfo::exists(root + QStringLiteral("/framework/windows/menuitemnames.h")));
    EXPECT_EQ(lines(RawMenuNames::violations(root)), "");
}

TEST(RawMenuNames, FixtureTrees)
{
    const QByteArray header = "inline constexpr QLatin1String FileClose{\"FileClose\"};\n"
                              "inline constexpr QLatin1String bmm{\"bmm\"};\n";
    const struct {
        const char* name;
        const char* path;
        QByteArray text;
        QStringList expected;
    } cases[] = {
        {"a name through the header passes", "editor/a.cpp",
         "MenuHandlers::AddMenuHandler(this, MenuItemNames::FileClose, close);\n", {}},
        {"a raw name in a handler binding", "scripteditor/a.cpp",
         "MenuHandlers::AddMenuHandler(this, QStringLiteral(\"FileClose\"), close);\n",
         {"scripteditor/a.cpp: names the menu item \"FileClose\""}},
        {"a raw name in a table", "editor/b.cpp", "const char* names[] = {\"bmm\", \"other\"};\n",
         {"editor/b.cpp: names the menu item \"bmm\""}},
        {"a commented name and a longer text pass", "media/c.cpp",
         "// bar->find(\"FileClose\")\nsetText(QStringLiteral(\"FileClosed\"));\n", {}},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the files of earlier cases out of the result.
        QTemporaryDir dir;
        write(QDir(dir.path()), QStringLiteral("framework/windows/menuitemnames.h"), header);
        write(QDir(dir.path()), QString::fromLatin1(c.path), c.text);
        EXPECT_EQ(lines(RawMenuNames::violations(dir.path())), lines(c.expected)) << c.name;
    }
}

} // namespace
