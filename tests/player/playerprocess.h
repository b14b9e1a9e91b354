#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <utility>
#include <vector>

// viririv-player run as a program of its own (on the test's display), with
// its messages on standard error instead of dialogs. Its leak check is off:
// Mesa unloads its driver before the check could name the driver's memory
// (the tests that run the player in-process keep it).
struct PlayerProcess {
    int exitCode = -1;
    bool finished = false;
    QByteArray errors;
    // Alerts as the program shows them to a player, rather than on standard error.
    bool dialogsOnScreen = false;
    // Variables set in the program's environment beside the test's own.
    std::vector<std::pair<QString, QString>> environment;

    // Starts the program and waits at most the limit for its end; a player
    // still running then is killed.
    void run(const QStringList& arguments, int limitMilliseconds)
    {
        start(arguments);
        finish(limitMilliseconds);
    }

    void start(const QStringList& arguments)
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        if (!dialogsOnScreen)
            variables.insert(QStringLiteral("VIRIRIV_DIALOGS"), QStringLiteral("stderr"));
        variables.insert(QStringLiteral("ASAN_OPTIONS"),
                         variables.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
        for (const auto& [name, value] : environment)
            variables.insert(name, value);
        player.setProcessEnvironment(variables);
        player.start(QStringLiteral(VIRIRIV_PLAYER), arguments);
    }

    // The program's process id, 0 when it did not start.
    qint64 processId() const { return player.processId(); }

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

    ~PlayerProcess()
    {
        if (player.state() != QProcess::NotRunning)
            finish(0);
    }

    QProcess player;
};
