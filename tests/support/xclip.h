/*
 * Runs xclip as the clipboard's owner: the constructor feeds it the data and waits until Qt sees
 * the type offered, and the destructor ends the process.
 */
#pragma once

#include "support/eventually.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <csignal>

// xclip holding the clipboard with the data as that type alone, until destroyed.
class Xclip {
public:
    Xclip(const QString& type, const QByteArray& data)
    {
        QStringList arguments = {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard")};
        if (!type.isEmpty())
            arguments << QStringLiteral("-t") << type;
        process_.start(QStringLiteral("xclip"), arguments << QStringLiteral("-i"));
        process_.write(data);
        // xclip reads its input to the end before it offers anything, so the channel has to close
        // before the wait.
        process_.closeWriteChannel();
        const QString shown = type.isEmpty() ? QStringLiteral("text/plain") : type;
        ready_ = eventually([&] {
            const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
            return offered && offered->hasFormat(shown);
        });
    }
    ~Xclip()
    {
        ::kill(pid_t(process_.processId()), SIGCONT);
        process_.kill();
        process_.waitForFinished(10000);
    }
    bool offered() const { return ready_; }
    // Freezes xclip while it still owns the clipboard, so requests for the data get no answer
    // until the destructor's SIGCONT.
    void stop() { ::kill(pid_t(process_.processId()), SIGSTOP); }

private:
    QProcess process_;
    bool ready_ = false;
};
