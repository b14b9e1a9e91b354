#pragma once

#include "support/eventually.h"

#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <optional>

// Another program on the test's X server that drags data of the types it
// offers over this program's windows (XDND), as a file manager or a word
// processor does. It answers no request for the data, or, given an answer,
// answers each with that many bytes of the fill repeated, that long after
// it came. It tells each request it had. Its waits run the event loop, so
// that this program's windows answer the drag meanwhile.
class DragSource {
public:
    struct Answer {
        int delayMs = 0;
        qint64 size = 0;
        QByteArray fill;
    };
    // The answer of the window under the drag to a move or a drop.
    struct Reply {
        bool accepted = false;
        QString action;
    };

    explicit DragSource(const QStringList& types, std::optional<Answer> answer = std::nullopt)
    {
        QStringList arguments{types.join(QLatin1Char(','))};
        if (answer)
            arguments << QString::number(answer->delayMs) << QString::number(answer->size)
                      << QString::fromUtf8(answer->fill);
        else
            arguments << QStringLiteral("never");
        program_.start(QStringLiteral(VIRIRIV_DRAG_SOURCE), arguments);
        ready_ = program_.waitForStarted() && eventually([this] { return lines().contains(QStringLiteral("ready")); });
    }
    ~DragSource()
    {
        program_.kill();
        program_.waitForFinished(10000);
    }
    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    // True once the program owns the drag's selection.
    bool ready() const { return ready_; }

    // Moves the drag to the point on the screen; the answer of the window
    // there, none when it gave none.
    std::optional<Reply> moveTo(QPoint global)
    {
        return command(QStringLiteral("move %1 %2").arg(global.x()).arg(global.y()), QStringLiteral("status "));
    }
    // Drops the drag where it is; the window's answer when it is done.
    std::optional<Reply> drop() { return command(QStringLiteral("drop"), QStringLiteral("finished ")); }
    // Drops the drag and closes the program's connection at once, as a
    // program that quits on its drop does; true once it has gone.
    bool dropAndClose()
    {
        program_.write("drop close\n");
        return program_.waitForFinished(10000);
    }
    // Proposes the action (an XDND action's name) from the next move on;
    // XdndActionCopy until then.
    void propose(const QString& action) { program_.write(QStringLiteral("propose %1\n").arg(action).toUtf8()); }

    // The targets asked for so far, in order, each request once.
    QStringList asked()
    {
        QStringList targets;
        for (const QString& line : lines()) {
            if (line.startsWith(QLatin1String("asked ")))
                targets << line.mid(6);
        }
        return targets;
    }

private:
    // Everything the program has said so far, a line each.
    const QStringList& lines()
    {
        while (program_.canReadLine())
            lines_ << QString::fromUtf8(program_.readLine().trimmed());
        return lines_;
    }

    std::optional<Reply> command(const QString& line, const QString& answer)
    {
        const qsizetype before = lines().size();
        program_.write(line.toUtf8() + '\n');
        std::optional<Reply> reply;
        const bool answered = eventually([&] {
            const QStringList& said = lines();
            for (qsizetype i = before; i < said.size(); ++i) {
                if (said[i] == QLatin1String("nowhere"))
                    return true;
                if (said[i].startsWith(answer)) {
                    const QStringList parts = said[i].split(QLatin1Char(' '));
                    reply = Reply{parts.value(1) == QLatin1String("1"), parts.value(2)};
                    return true;
                }
            }
            return false;
        });
        return answered ? reply : std::nullopt;
    }

    QProcess program_;
    bool ready_ = false;
    QStringList lines_;
};
