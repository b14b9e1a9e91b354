#include "framework/core/runtime.h"
#include "shell/app.h"
#include "shell/singleinstance.h"
#include "shell/startup.h"

#include <QFileInfo>

int main(int argc, char** argv)
{
    Runtime runtime(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Viririv"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRIRIV_VERSION));
    // Documents opened from the desktop arrive as arguments.
    QStringList documents;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        documents.append(QFileInfo(argument).absoluteFilePath());
    // One editor per user and display: a running one takes the documents.
    SingleInstance instance;
    if (instance.handOverOrListen(documents))
        return 0;
    std::unique_ptr<App> app = Startup::run();
    app->setStartDocuments(documents);
    QObject::connect(&instance, &SingleInstance::documentsReceived, app.get(), &App::openDocuments);
    return app->Run();
}
