#pragma once

#include "support/xwindows.h"

#include <QProcess>

// Another program's window on the test's X server, a small message box.
class OtherProgram {
public:
    OtherProgram()
    {
        process_.start(QStringLiteral("xmessage"),
                       {QStringLiteral("-geometry"), QStringLiteral("+10+10"), QStringLiteral("Another program")});
    }
    ~OtherProgram()
    {
        process_.kill();
        process_.waitForFinished(10000);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Its window id once it shows, else 0.
    quint64 window() const { return XWindows::windowsOfClass(QStringLiteral("xmessage")).value(0).toULongLong(); }

private:
    QProcess process_;
};
