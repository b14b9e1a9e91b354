#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// viririv-player run as a program of its own (on the test's display), with
// its messages on standard error instead of dialogs. Its leak check is off:
// Mesa unloads its driver before the check could name the driver's memory
// (the tests that run the player in-process keep it).
struct PlayerProcess {
    int exitCode = -1;
    bool finished = false;
    QByteArray errors;
    QProcess player;

    // Starts the player and returns at once.
    void start(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        player.setProcessEnvironment(environment);
        player.start(QStringLiteral(VIRIRIV_PLAYER), arguments);
    }

    // Waits at most the limit; a player still running then is killed.
    void finish(int limitMilliseconds)
    {
        finished = player.waitForFinished(limitMilliseconds);
        if (!finished) {
            player.kill();
            player.waitForFinished();
        }
        errors = player.readAllStandardError();
        exitCode = finished && player.exitStatus() == QProcess::NormalExit ? player.exitCode() : -1;
    }

    void run(const QStringList& arguments, int limitMilliseconds)
    {
        start(arguments);
        finish(limitMilliseconds);
    }
};
