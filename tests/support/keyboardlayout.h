/*
 * Asks setxkbmap for the current layout, switches to the new one and switches back in the
 * destructor. When the former layout cannot be read nothing is changed, since it could not be
 * restored.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// The test's X server under another keyboard layout for a while: the layout
// it had comes back at the end.
class KeyboardLayout {
public:
    explicit KeyboardLayout(const QString& layout)
    {
        QProcess query;
        query.start(QStringLiteral("setxkbmap"), {QStringLiteral("-query")});
        if (!query.waitForFinished(10000) || query.exitCode() != 0)
            return;
        for (const QByteArray& line : query.readAllStandardOutput().split('\n')) {
            // "layout:   us" gives "us"; a list such as "us,de" is kept whole.
            if (line.startsWith("layout:"))
                before_ = QString::fromLatin1(line.mid(7).trimmed());
        }
        set_ = !before_.isEmpty() && run(layout);
    }
    ~KeyboardLayout()
    {
        if (set_)
            run(before_);
    }
    bool set() const { return set_; }

private:
    static bool run(const QString& layout)
    {
        QProcess setxkbmap;
        setxkbmap.start(QStringLiteral("setxkbmap"), {layout});
        // The exit code means something only after a normal exit, so the exit status is checked
        // first.
        return setxkbmap.waitForFinished(10000) && setxkbmap.exitStatus() == QProcess::NormalExit &&
               setxkbmap.exitCode() == 0;
    }

    QString before_;
    bool set_ = false;
};
