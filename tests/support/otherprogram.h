#pragma once

#include "support/xinput.h"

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
    quint64 window() const
    {
        const std::optional<QByteArray> found =
            XInput::xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                   QString::number(process_.processId()), QStringLiteral("--classname"),
                                   QStringLiteral("xmessage")});
        return found ? found->split('\n').value(0).trimmed().toULongLong() : 0;
    }

private:
    QProcess process_;
};
