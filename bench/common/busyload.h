#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <algorithm>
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
// process group of its own, which ends with it, and with the benchmark however
// the benchmark ends. A group is ended by SIGTERM, so that a build in it (ninja)
// stops the compilers it runs in groups of their own before it exits.
class Load {
public:
    Load() = default;
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;
    virtual ~Load() { stop(); }

protected:
    void start(const QString& command)
    {
        auto& process = processes_.emplace_back(std::make_unique<QProcess>());
        const pid_t benchmark = ::getpid();
        process->setChildProcessModifier([benchmark] {
            ::setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != benchmark)
                ::_exit(1);
        });
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // The shell waits on the command in the background, so that it takes
        // SIGTERM at once and passes it to the whole group.
        process->start(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("trap 'trap \"\" TERM; kill -TERM 0; exit' TERM; ( %1 ) & wait").arg(command)});
        process->waitForStarted();
        groups_.push_back(pid_t(process->processId()));
    }

    // Ends every group and waits until nothing of them runs (10 s at most, then
    // what is left is killed).
    void stop()
    {
        for (const pid_t group : groups_)
            ::kill(-group, SIGTERM);
        QDeadlineTimer deadline(10000);
        while (std::any_of(groups_.begin(), groups_.end(), running) && !deadline.hasExpired())
            QThread::msleep(20);
        for (const pid_t group : groups_)
            ::kill(-group, SIGKILL);
        for (auto& process : processes_)
            process->waitForFinished();
        processes_.clear();
        groups_.clear();
    }

private:
    // Whether a process of the group is alive (not a zombie).
    static bool running(pid_t group)
    {
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            bool number = false;
            entry.toInt(&number);
            if (!number)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // After the name in parentheses: state, parent, group.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 2 && fields[0] != "Z" && fields[2].toInt() == group)
                return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<QProcess>> processes_;
    std::vector<pid_t> groups_;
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
