#pragma once

#include "support/eventually.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <optional>

// Another program on the test's X server that takes the clipboard and hangs,
// as a program held in a debugger: it answers no request for the
// clipboard's data, or, given a delay, answers each with the text only that
// long after it came. It tells each request it had.
class HangingClipboardOwner {
public:
    struct LateAnswer {
        int delayMs;
        QByteArray text;
    };

    explicit HangingClipboardOwner(std::optional<LateAnswer> answer = std::nullopt)
    {
        QStringList arguments;
        if (answer)
            arguments << QString::number(answer->delayMs) << QString::fromUtf8(answer->text);
        program_.start(QStringLiteral(VIRIRIV_HANGING_CLIPBOARD_OWNER), arguments);
        ready_ = program_.waitForReadyRead(30000) && program_.readLine().startsWith("owned")
            && eventually([this] { return changed_.count() > 0; });
    }
    ~HangingClipboardOwner()
    {
        program_.kill();
        program_.waitForFinished(10000);
    }
    HangingClipboardOwner(const HangingClipboardOwner&) = delete;
    HangingClipboardOwner& operator=(const HangingClipboardOwner&) = delete;

    // True once the program owns the clipboard and this program has heard so
    // from the X server.
    bool offered() const { return ready_; }

    // The targets asked for so far, in order, each request once.
    QStringList asked()
    {
        while (program_.waitForReadyRead(0)) {
        }
        while (program_.canReadLine()) {
            const QByteArray line = program_.readLine().trimmed();
            if (line.startsWith("asked "))
                asked_ << QString::fromUtf8(line.mid(6));
        }
        return asked_;
    }

private:
    QSignalSpy changed_{QGuiApplication::clipboard(), &QClipboard::changed};
    QProcess program_;
    bool ready_ = false;
    QStringList asked_;
};
