#pragma once

#include "support/eventually.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>

// Another program on the test's X server that holds the clipboard (or the X
// selection) with the data under each type, until it is destroyed.
class ClipboardOwner {
public:
    explicit ClipboardOwner(const QList<std::pair<QString, QByteArray>>& offered,
                            QClipboard::Mode mode = QClipboard::Clipboard)
    {
        QStringList arguments;
        if (mode == QClipboard::Selection)
            arguments << QStringLiteral("--selection");
        for (qsizetype i = 0; i < offered.size(); ++i) {
            const QString path = dir_.filePath(QString::number(i));
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(offered[i].second) != offered[i].second.size())
                return;
            arguments << offered[i].first << path;
        }
        program_.start(QStringLiteral(VIRIRIV_CLIPBOARD_OWNER), arguments);
        ready_ = program_.waitForReadyRead(30000) && program_.readAll().startsWith("offered")
            && eventually([&] {
                   const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
                   return data && data->hasFormat(offered.value(0).first);
               });
    }
    ~ClipboardOwner()
    {
        program_.kill();
        program_.waitForFinished(10000);
    }
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;

    // True once the program holds the clipboard and this program knows it.
    bool offered() const { return ready_; }

private:
    QTemporaryDir dir_;
    QProcess program_;
    bool ready_ = false;
};
