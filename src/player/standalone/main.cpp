/*
 * Runs the player on the data file that the first argument names and passes its result on as the
 * exit status.
 */
#include "framework/dialogs/dialogbackend.h"
#include "framework/core/runtime.h"
#include "player/standalone/standaloneplayer.h"
#include "player/standalone/streamdialogbackend.h"

#include <cstdio>

int main(int argc, char** argv)
{
    Runtime runtime(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Viririv Player"));
    // Where nobody watches, messages go to standard error and questions take
    // their default answers.
    StreamDialogBackend unattended(stderr);
    if (qEnvironmentVariable("VIRIRIV_DIALOGS") == QLatin1String("stderr"))
        DialogBackend::install(&unattended);
    // A missing argument reads as an empty path, which makes Run look beside the program.
    const QStringList arguments = QCoreApplication::arguments();
    const int status =
        StandalonePlayer::Run(arguments.value(1), QCoreApplication::applicationDirPath());
    // The installed backend is a local of main, so it is taken out before it is destroyed.
    DialogBackend::install(nullptr);
    return status;
}
