#include "framework/playback/threadpriority.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <sched.h>
#include <sys/resource.h>

namespace {
// Below the sound server's own realtime priority (5 by default), so that
// the server is never held up by its client.
constexpr int realtimePriority = 4;
// The nice value a sound server asks for itself when it cannot run realtime.
constexpr int highNice = -11;
// RealtimeKit grants realtime only to a process that limits the processor
// time a realtime thread may take without blocking, at most to its own
// limit (200 ms by default). The thread that feeds the device blocks every
// few milliseconds.
constexpr rlim_t realtimeLimitUs = 200000;
// A RealtimeKit that does not answer delays the device's thread no longer.
constexpr int realtimeKitTimeoutMs = 500;

bool realtimeKit(const char* method, pid_t thread, const QVariant& priority)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.RealtimeKit1"), QStringLiteral("/org/freedesktop/RealtimeKit1"),
        QStringLiteral("org.freedesktop.RealtimeKit1"), QString::fromLatin1(method));
    call << QVariant::fromValue(quint64(thread)) << priority;
    return bus.call(call, QDBus::Block, realtimeKitTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

bool limitRealtimeTime()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0)
        return false;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= realtimeLimitUs)
        return true;
    limit.rlim_cur = limit.rlim_max = realtimeLimitUs;
    return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}
}

void ThreadPriority::raise(pid_t thread)
{
    sched_param param{};
    param.sched_priority = realtimePriority;
    // Processes this one starts run as ordinary ones.
    if (sched_setscheduler(thread, SCHED_RR | SCHED_RESET_ON_FORK, &param) == 0)
        return;
    if (limitRealtimeTime() && realtimeKit("MakeThreadRealtime", thread, QVariant::fromValue(quint32(realtimePriority))))
        return;
    favour(thread);
}

void ThreadPriority::favour(pid_t thread)
{
    if (setpriority(PRIO_PROCESS, id_t(thread), highNice) == 0)
        return;
    realtimeKit("MakeThreadHighPriority", thread, QVariant::fromValue(qint32(highNice)));
}
