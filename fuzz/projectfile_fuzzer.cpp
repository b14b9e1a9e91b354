#include "fuzzsetup.h"
#include "framework/folderitem.h"
#include "model/generalmethods.h"
#include "model/fakeprojectwindow.h"
#include "support/scripteddialogs.h"

#include <QFile>

// A project file opened as the author opens one: through the whole open
// path into a project window, every question answered with its action.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzSetup::scratch() + QStringLiteral("/input.qvproj");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            abort();
    }
    FakeProjectWindow window;
    GeneralMethods::open(FolderItem(path));
    FuzzSetup::dialogs().reset();
    return 0;
}
