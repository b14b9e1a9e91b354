#pragma once

#include "support/eventually.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>

// Another program on the test's X server that puts text on the clipboard,
// answers one request for it and quits, as a program does that quits right
// after copying.
class OneAnswerClipboard {
public:
    explicit OneAnswerClipboard(const QByteArray& text)
    {
        if (!file_.open() || file_.write(text) != text.size() || !file_.flush())
            return;
        xclip_.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                               QStringLiteral("-loops"), QStringLiteral("1"), QStringLiteral("-i"),
                                               file_.fileName()});
    }
    ~OneAnswerClipboard()
    {
        xclip_.kill();
        xclip_.waitForFinished(10000);
    }
    OneAnswerClipboard(const OneAnswerClipboard&) = delete;
    OneAnswerClipboard& operator=(const OneAnswerClipboard&) = delete;

    // True once the program owns the clipboard. It is asked nothing: the X
    // server tells of the new owner.
    bool offered() { return eventually([this] { return changed_.count() > 0; }); }

private:
    QTemporaryFile file_;
    QSignalSpy changed_{QGuiApplication::clipboard(), &QClipboard::changed};
    QProcess xclip_;
};
