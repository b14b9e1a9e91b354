// Plays sounds through the process's sound output as its arguments say, for
// the tests that listen to a real sound server:
//   load NAME FILE    play NAME    loop NAME    stop NAME
//   wait MS           (runs the event loop)
//   end NAME MS       (waits until NAME is no longer heard, at most MS; prints "ended NAME" or "still NAME")
//   playing NAME      (prints "playing NAME 1" or "playing NAME 0")
//   line TEXT         (prints TEXT and waits for a line on the standard input)
#include "framework/playback/soundplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <map>
#include <memory>

namespace {

void say(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    std::map<QString, std::unique_ptr<SoundPlayer>> sounds;
    for (int i = 0; i < args.size(); ++i) {
        const QString& command = args[i];
        const QString name = i + 1 < args.size() ? args[i + 1] : QString();
        if (command == QLatin1String("load") && i + 2 < args.size()) {
            auto player = SoundPlayer::create();
            say(QStringLiteral("loaded %1 %2").arg(name).arg(player->loadFile(args[i + 2]) ? 1 : 0));
            sounds[name] = std::move(player);
            i += 2;
        } else if ((command == QLatin1String("play") || command == QLatin1String("loop")) && sounds.count(name)) {
            sounds[name]->play(command == QLatin1String("loop"));
            ++i;
        } else if (command == QLatin1String("stop") && sounds.count(name)) {
            sounds[name]->stop();
            ++i;
        } else if (command == QLatin1String("wait")) {
            runFor(name.toInt());
            ++i;
        } else if (command == QLatin1String("end") && sounds.count(name) && i + 2 < args.size()) {
            QElapsedTimer clock;
            clock.start();
            while (sounds[name]->isPlaying() && clock.elapsed() < args[i + 2].toInt())
                runFor(5);
            say((sounds[name]->isPlaying() ? QStringLiteral("still ") : QStringLiteral("ended ")) + name);
            i += 2;
        } else if (command == QLatin1String("playing") && sounds.count(name)) {
            say(QStringLiteral("playing %1 %2").arg(name).arg(sounds[name]->isPlaying() ? 1 : 0));
            ++i;
        } else if (command == QLatin1String("line")) {
            say(name);
            char buffer[64];
            if (!std::fgets(buffer, sizeof buffer, stdin))
                return 1;
            ++i;
        } else {
            say(QStringLiteral("bad command ") + command);
            return 2;
        }
    }
    return 0;
}
