#include "framework/files/folderitem.h"
#include "model/files/methodfile.h"
#include "model/project/project.h"
#include "model/project/projectmethods.h"
#include "scripteditor/methodimport.h"
#include "support/scripteddialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A method file of the name, returning nothing.
FolderItem methodFile(const QTemporaryDir& dir, const QByteArray& name)
{
    QVMethod method;
    method.Name = name;
    method.ReturnType = 0;
    method.Script = "BEEP\r";
    const FolderItem file(dir.filePath(QStringLiteral("m.qvmethod")));
    EXPECT_TRUE(file.writeAll(MethodFile::write(method)));
    return file;
}

} // namespace

// Both imports share this: the method comes in, the caller hears its number
// before any note on a repair shows; a full project or a bad file adds nothing.
TEST(MethodImportTest, TheMethodComesInAndIsHandedOnBeforeTheNotes)
{
    QTemporaryDir dir;
    ScriptedDialogs& dialogs = ScriptedDialogs::instance();
    const struct {
        const char* what;
        QByteArray name;
        int methods;      // before the import
        bool readable;
        int handed;       // the number handed on, 0 for none
        int notes;        // dialogs shown by the time it was handed on, and after
        QByteArray stored;
    } cases[] = {
        {"as it was", "Greet", 0, true, 1, 0, "Greet"},
        {"a taken name", "NewMethod1", 1, true, 2, 1, "NewMethod2"},
        {"an unreadable file", "Greet", 0, false, 0, 1, ""},
        {"a full project", "Greet", ProjectMethods::MaximumMethods, true, 0, 1, ""},
    };
    for (const auto& c : cases) {
        dialogs.reset();
        Project project;
        if (c.methods == ProjectMethods::MaximumMethods)
            project.Methods.resize(c.methods);
        else if (c.methods == 1)
            ProjectMethods::NewMethod(project);
        const FolderItem file = c.readable ? methodFile(dir, c.name) : FolderItem(dir.filePath(QStringLiteral("none")));
        int handed = 0;
        size_t shownWhenHanded = 0;
        MethodImport::Import(project, file, [&](int number) {
            handed = number;
            shownWhenHanded = dialogs.shown().size();
        });
        EXPECT_EQ(handed, c.handed) << c.what;
        EXPECT_EQ(shownWhenHanded, 0u) << c.what;
        EXPECT_EQ(dialogs.shown().size(), size_t(c.notes)) << c.what;
        EXPECT_EQ(project.Methods.count(), c.methods + (c.handed ? 1 : 0)) << c.what;
        if (c.handed) {
            EXPECT_EQ(project.Methods[c.handed]->Name, c.stored) << c.what;
        }
    }
    dialogs.reset();
}
