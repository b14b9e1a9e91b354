/*
 * Runs two checkers of the source tree, one for the order of includes and one for reaches by name,
 * over the real src/ folder and over small trees written to temporary folders. A fixture case
 * pairs file paths and texts with the problem lines it expects. write() lays the files out, a
 * checker reads the folder, and lines() turns both lists into one string, so a single comparison
 * covers wording, number and order. The runs over the real tree find it through the
 * VIRIRIV_SOURCE_DIR environment variable, so that must be set.
 */
#include "includelayers.h"
#include "stringreaches.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Files = std::vector<std::pair<QString, QByteArray>>;

// Appends the text to the file under the root, making its folders.
void write(const QDir& root, const QString& path, const QByteArray& text)
{
    // The path is relative to the root, so "model/project/project.h" makes model/project under it.
    // A failed assertion here leaves only this helper: the calling test records the failure and
    // goes on.
    ASSERT_TRUE(root.mkpath(QFileInfo(path).path()));
    QFile file(root.filePath(path));
    // Append keeps what the file already holds. The planted include below relies on this, as
    // opening with WriteOnly alone would empty the copied header first.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    file.write(text);
}

// One problem a line, so that a failure reads plainly.
std::string lines(const QStringList& problems)
{
    // An empty list joins to "", so comparing with "" asks for no problems at all. The order is
    // kept, so expected lines must stand in the order the checker reports them.
    return problems.join(QLatin1Char('\n')).toStdString();
}

// With the variable unset this gives plain "/src", so the tests that expect a whole tree without
// problems assert the variable first.
QString sourceRoot()
{
    return qEnvironmentVariable("VIRIRIV_SOURCE_DIR") + QStringLiteral("/src");
}

// Holds the real tree to the layer rule; a new include that points upward in src/ fails here with
// its file named.
TEST(IncludeLayers, NoLibraryIncludesOneAboveIt)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("VIRIRIV_SOURCE_DIR"));
    // No problems means a pass, so a root with nothing to check could pass too. Looking for a
    // known header first shows that the path leads to the source tree.
    ASSERT_TRUE(QDir(sourceRoot()).exists(QStringLiteral("framework/core/framework.h")));
    EXPECT_EQ(lines(IncludeLayers::violations(sourceRoot())), "");
}

// Shows that the checker finds a fault among real files and not just in tiny fixtures. Only model/
// is copied, so the tree has no shell/ folder, and the include must be judged by its path. The
// exact comparison also requires that the rest of model/ adds no line of its own.
TEST(IncludeLayers, AWrongWayIncludePlantedInARealLibraryIsFound)
{
    QTemporaryDir copy;
    const QDir source(sourceRoot());
    for (QDirIterator it(source.filePath(QStringLiteral("model")), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The path is taken relative to src/, not to model/, so the copy keeps the leading
        // "model/" that names the library.
        write(QDir(copy.path()), source.relativeFilePath(it.filePath()), file.readAll());
    }
    // write() would make a missing file, and the test would then plant its include in a file of
    // its own instead of a real header.
    ASSERT_TRUE(QFileInfo::exists(copy.filePath(QStringLiteral("model/project/project.h"))));
    write(QDir(copy.path()), QStringLiteral("model/project/project.h"), "#include \"shell/app.h\"\n");
    EXPECT_EQ(lines(IncludeLayers::violations(copy.path())), "model/project/project.h: includes shell/, above model");
}

// The included headers need not exist in these trees: framework/window.cpp is reported for
// gl/context.h although no gl/ folder is written. Between libraries a message names the folder,
// while between the parts of one library it names the whole header.
TEST(IncludeLayers, FixtureTrees)
{
    const struct {
        const char* name;
        Files files;
        QStringList expected;
    } cases[] = {
        {"downward and own includes pass",
         {{"shell/app.cpp", "#include \"shell/app.h\"\n#include \"framework/window.h\"\n#include \"media/x.h\"\n"},
          {"model/project.cpp", "  #  include \"framework/picture.h\"\n"}},
         {}},
        {"an include of a higher library fails",
         {{"framework/window.cpp", "#include \"framework/window.h\"\n#include \"gl/context.h\"\n"}},
         {"framework/window.cpp: includes gl/, above framework"}},
        {"angle brackets are read too",
         {{"script/a.h", "#include <player/game.h>\n"}},
         {"script/a.h: includes player/, above script"}},
        {"commented includes and outside headers are ignored",
         {{"model/a.cpp", "// #include \"shell/app.h\"\n#include <QtCore/QString>\n#include <libavcodec/avcodec.h>\n"}},
         {}},
        {"a peer may include a peer one way",
         {{"media/a.cpp", "#include \"gamebuild/progress.h\"\n"}},
         {}},
        {"two peers including each other fail",
         {{"media/a.cpp", "#include \"gamebuild/progress.h\"\n"}, {"gamebuild/b.cpp", "#include \"media/import.h\"\n"}},
         {"gamebuild/b.cpp: includes its peer media/, which leads back to gamebuild",
          "media/a.cpp: includes its peer gamebuild/, which leads back to media"}},
        {"a longer ring of peers fails",
         {{"editor/a.cpp", "#include \"media/a.h\"\n"},
          {"media/a.cpp", "#include \"gamebuild/b.h\"\n"},
          {"gamebuild/b.cpp", "#include \"editor/c.h\"\n"}},
         {"editor/a.cpp: includes its peer media/, which leads back to editor",
          "gamebuild/b.cpp: includes its peer editor/, which leads back to gamebuild",
          "media/a.cpp: includes its peer gamebuild/, which leads back to media"}},
        {"the editor's parts include downward, and a peer one way",
         {{"editor/card/mainwin.cpp",
           "#include \"editor/card/palettes.h\"\n#include \"editor/inspector/propertieseditor.h\"\n"
           "#include \"editor/document/editorsettings.h\"\n"},
          {"editor/inspector/propertieseditor.cpp",
           "#include \"editor/palettes/information.h\"\n#include \"editor/document/editorsettings.h\"\n"}},
         {}},
        {"a part below the card window includes it",
         {{"editor/paint/paintpress.cpp", "#include \"editor/card/mainwin.h\"\n"},
          {"editor/document/colorpalette.h", "#include <editor/palettes/pensamples.h>\n"}},
         {"editor/document/colorpalette.h: includes editor/palettes/pensamples.h, above editor/document",
          "editor/paint/paintpress.cpp: includes editor/card/mainwin.h, above editor/paint"}},
        {"two parts of the editor including each other fail",
         {{"editor/paint/filler.cpp", "#include \"editor/palettes/toolbarwin.h\"\n"},
          {"editor/palettes/toolbarwin.cpp", "#include \"editor/paint/filler.h\"\n"}},
         {"editor/paint/filler.cpp: includes its peer editor/palettes/, which leads back to editor/paint",
          "editor/palettes/toolbarwin.cpp: includes its peer editor/paint/, which leads back to editor/palettes"}},
        {"a reader of another program's format includes the project, and a script word a compiler",
         {{"model/rtf/rtfreader.cpp", "#include \"model/text/styledtext.h\"\n#include \"model/project/qvcard.h\"\n"},
          {"model/files/projectreader.cpp",
           "#include \"model/project/project.h\"\n#include \"model/pict/pictcodec.h\"\n"},
          {"script/words/wordtable.cpp",
           "#include \"script/text/scripttext.h\"\n#include \"script/compiler/usermethods.h\"\n"}},
         {"model/rtf/rtfreader.cpp: includes model/project/qvcard.h, above model/rtf",
          "script/words/wordtable.cpp: includes script/compiler/usermethods.h, above script/words"}},
        {"a folder of the editor outside its parts fails",
         {{"editor/extras/a.cpp", "#include \"editor/card/mainwin.h\"\n"}},
         {"editor/extras/: a folder that is no part of the editor's order"}},
        {"a folder outside the order fails",
         {{"extras/a.cpp", "#include \"framework/window.h\"\n"},
          {"model/b.cpp", "#include \"support/fake.h\"\n"}},
         {"extras/: a folder that is no library of the layer order",
          "model/b.cpp: includes support/, which is no library"}},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps one case's includes from closing a ring or breaking the
        // order in the next.
        QTemporaryDir dir;
        for (const auto& [path, text] : c.files)
            write(QDir(dir.path()), path, text);
        EXPECT_EQ(lines(IncludeLayers::violations(dir.path())), lines(c.expected)) << c.name;
    }
}

// A class, object or method named in a string ties two libraries together without an include, so
// the include check cannot see it. This runs the second checker over the same real tree.
TEST(StringReaches, NoLibraryReachesAnotherByAName)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("VIRIRIV_SOURCE_DIR"));
    EXPECT_EQ(lines(StringReaches::violations(sourceRoot())), "");
}

// Every tree here holds the two media files below plus the files of its case, so a reach from
// another library has something of media's to hit.
TEST(StringReaches, FixtureTrees)
{
    // Gives media the three names that the cases reach for: the class MediaManager, its method
    // StopPlayingSound and the object name ListBox1.
    const Files palette = {
        {"media/mediamanager.h", "class MediaManager : public Window {\n    void StopPlayingSound();\n};\n"},
        {"media/mediamanager.cpp", "list->setObjectName(QStringLiteral(\"ListBox1\"));\n"},
    };
    // The cases cover class names, object names and methods called by name, with uses that must
    // pass beside them. The class name may be fetched on one line and compared on the next, and
    // the method name may follow a line break. ListBox1 set in both media and editor, then looked
    // up from editor, is still expected as a reach into media. A method that no library declares,
    // such as "Missing", is a problem too.
    const struct {
        const char* name;
        Files files;
        QStringList expected;
    } cases[] = {
        {"a class name of another library",
         {{"editor/card/palettes.cpp",
           "if (std::strcmp(window->metaObject()->className(), \"MediaManager\") == 0)\n"}},
         {"editor/card/palettes.cpp: compares the class name \"MediaManager\" of media"}},
        {"a class name held apart from the comparison",
         {{"editor/closing.cpp", "const char* name = window->metaObject()->className();\n"
                                 "return std::strcmp(name, \"MediaManager\") == 0;\n"}},
         {"editor/closing.cpp: compares the class name \"MediaManager\" of media"}},
        {"inherits with another library's class",
         {{"framework/note.cpp", "if (editor->inherits(\"MediaManager\"))\n"}},
         {"framework/note.cpp: compares the class name \"MediaManager\" of media"}},
        {"a class name of its own library passes",
         {{"media/find.cpp", "if (std::strcmp(window->metaObject()->className(), \"MediaManager\") == 0)\n"}},
         {}},
        {"an object named by another library",
         {{"framework/errorwindow.cpp",
           "return editor->findChild<QAbstractScrollArea*>(QStringLiteral(\"ListBox1\"));\n"}},
         {"framework/errorwindow.cpp: finds the object named \"ListBox1\" of media"}},
        {"an object name compared",
         {{"editor/a.cpp", "if (child->objectName() == \"ListBox1\")\n"}},
         {"editor/a.cpp: finds the object named \"ListBox1\" of media"}},
        {"an object that its own library names passes",
         {{"media/a.cpp", "auto* list = findChild<QTreeWidget*>(QStringLiteral(\"ListBox1\"));\n"}},
         {}},
        {"an object that two libraries name is no library's own",
         {{"editor/b.cpp", "button->setObjectName(QStringLiteral(\"ListBox1\"));\n"},
          {"editor/c.cpp", "auto* list = other->findChild<QWidget*>(QStringLiteral(\"ListBox1\"));\n"}},
         {"editor/c.cpp: finds the object named \"ListBox1\" of media"}},
        {"a method called by its name",
         {{"shell/run/gamerun.cpp", "QMetaObject::invokeMethod(\n    media, \"StopPlayingSound\");\n"}},
         {"shell/run/gamerun.cpp: calls by name the method \"StopPlayingSound\" of media"}},
        {"a method of no library",
         {{"shell/run/gamerun.cpp", "QMetaObject::invokeMethod(media, \"Missing\");\n"}},
         {"shell/run/gamerun.cpp: calls by name the method \"Missing\" of no library"}},
        {"typed calls, typed finds and commented reaches pass",
         {{"editor/a.cpp", "QMetaObject::invokeMethod(this, [this] { done(); }, Qt::QueuedConnection);\n"
                           "auto* bar = findChild<QMenuBar*>();\n"
                           "// findChild<QWidget*>(QStringLiteral(\"ListBox1\"))\n"}},
         {}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // The shared files go in first; as write() appends, a case that used one of their paths
        // would extend that file, not replace it.
        for (const auto& [path, text] : palette)
            write(QDir(dir.path()), path, text);
        for (const auto& [path, text] : c.files)
            write(QDir(dir.path()), path, text);
        EXPECT_EQ(lines(StringReaches::violations(dir.path())), lines(c.expected)) << c.name;
    }
}

} // namespace
