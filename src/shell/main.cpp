#include "framework/runtime.h"
#include "shell/app.h"
#include "shell/startup.h"

#include <QFileInfo>

int main(int argc, char** argv)
{
    Runtime runtime(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Viririv"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRIRIV_VERSION));
    std::unique_ptr<App> app = Startup::run();
    // Documents opened from the desktop arrive as arguments.
    QStringList documents;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        documents.append(QFileInfo(argument).absoluteFilePath());
    app->setStartDocuments(documents);
    return app->Run();
}
