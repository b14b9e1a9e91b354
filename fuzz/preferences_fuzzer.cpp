#include "fuzzsetup.h"
#include "framework/files/folderitem.h"
#include "framework/files/resourcemap.h"
#include "shell/editorpreferences.h"
#include "shell/preferencesfile.h"
#include "support/scripteddialogs.h"

#include <QFile>

// The preferences file: the first byte chooses the current form (even) or
// the older form, whose values live in the resource fork of the file's
// AppleDouble companion (odd); the rest is that file's bytes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

namespace {
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        abort();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSetup::clearScratch();
    const FolderItem file(FuzzSetup::scratch() + QStringLiteral("/Preferences"));
    const QByteArray rest = FuzzSetup::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        write(file.path(), rest);
    } else {
        write(file.path(), QByteArray());
        write(ResourceMap::companionOf(file).path(), rest);
    }
    EditorPreferences values;
    PreferencesFile preferences(file, values, {[] {}, [](const QString& font) { return font == QStringLiteral("Geneva"); }});
    preferences.Read();
    FuzzSetup::dialogs().reset();
    return 0;
}
