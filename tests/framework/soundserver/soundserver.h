#pragma once

#include "support/eventually.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

// A PulseAudio server of the test's own, in a folder of its own, playing into
// a null output whose monitor can be recorded. Set up before the process's
// first use of an audio device: the device layer finds it through
// XDG_RUNTIME_DIR.
class SoundServer {
public:
    SoundServer()
    {
        qputenv("XDG_RUNTIME_DIR", dir_.path().toUtf8());
        qunsetenv("PULSE_SERVER");
        qputenv("PULSE_STATE_PATH", (dir_.path() + QStringLiteral("/state")).toUtf8());
        qputenv("PULSE_RUNTIME_PATH", (dir_.path() + QStringLiteral("/pulse")).toUtf8());
    }
    ~SoundServer() { kill(); }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Starts the server and waits until it takes clients.
    [[nodiscard]] bool start()
    {
        QFile::remove(socket());
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                        QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=file:") + log(),
                        QStringLiteral("--log-level=debug"),
                        QStringLiteral("--load=module-null-sink sink_name=out rate=48000"),
                        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1")});
        return process_.waitForStarted(30000) && eventually([this] {
                   return process_.state() == QProcess::Running && QFileInfo::exists(socket());
               });
    }
    // Ends the server as a crash would, without a word to its clients.
    void kill()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process_.processId()), SIGCONT);
        process_.kill();
        process_.waitForFinished(30000);
    }
    // How often a stream has run out of sound to play so far: a machine that
    // holds up the server or its client for longer than the stream's buffer
    // leaves a gap no client could have closed.
    int underruns() const
    {
        QFile file(log());
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count(" underrun of '")) : 0;
    }
    void pause() { ::kill(pid_t(process_.processId()), SIGSTOP); }
    void resume() { ::kill(pid_t(process_.processId()), SIGCONT); }

private:
    QString socket() const { return dir_.path() + QStringLiteral("/pulse/native"); }
    QString log() const { return dir_.path() + QStringLiteral("/server.log"); }

    QTemporaryDir dir_;
    QProcess process_;
};
