#pragma once

#include <sys/types.h>

// Schedules a thread of the process ahead of ordinary work, as audio
// libraries do for the threads that feed a sound device, so that a machine
// kept busy by other programs does not starve it: realtime round-robin when
// the process may set it, else through RealtimeKit when it runs; failing that
// a lower nice value, set directly or through RealtimeKit. When every way is
// refused the thread stays as it was.
class ThreadPriority {
public:
    // Raises the thread with that kernel id.
    static void raise(pid_t thread);
    // Runs the thread ahead of ordinary work without realtime scheduling,
    // for work whose length the program does not bound: a lower nice value,
    // set directly or through RealtimeKit.
    static void favour(pid_t thread);
};
