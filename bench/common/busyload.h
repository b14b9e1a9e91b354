#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

// The load average over the last minute, as the system gives it.
inline QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().split(' ').value(0)) : QString();
}

// Other programs that keep the machine busy while it lives: each started in a
// process group of its own, which ends with it, and with the benchmark.
class Load {
public:
    Load() = default;
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;
    virtual ~Load()
    {
        for (auto& process : processes_) {
            ::kill(-pid_t(process->processId()), SIGKILL);
            process->waitForFinished();
        }
    }

protected:
    void start(const QString& command)
    {
        auto& process = processes_.emplace_back(std::make_unique<QProcess>());
        process->setChildProcessModifier([] {
            ::setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
        process->waitForStarted();
    }

private:
    std::vector<std::unique_ptr<QProcess>> processes_;
};

// Three busy loops per core, at normal priority.
class BusyLoops : public Load {
public:
    static int count() { return 3 * QThread::idealThreadCount(); }

    BusyLoops()
    {
        for (int i = 0; i < count(); ++i)
            start(QStringLiteral("while :; do :; done"));
    }
};
