// Another program that puts data on the X clipboard under several types at
// once, as a word processor does (xclip offers one type), and keeps it there
// until it is ended. Arguments: TYPE FILE pairs, after --selection for the X
// selection (what a middle click pastes) instead. Prints "offered" once the
// clipboard is its own.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool selection = argc > 1 && qstrcmp(argv[1], "--selection") == 0;
    auto* offered = new QMimeData;
    for (int i = selection ? 2 : 1; i + 1 < argc; i += 2) {
        QFile file(QString::fromLocal8Bit(argv[i + 1]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        offered->setData(QString::fromLatin1(argv[i]), file.readAll());
    }
    QGuiApplication::clipboard()->setMimeData(offered, selection ? QClipboard::Selection : QClipboard::Clipboard);
    std::puts("offered");
    std::fflush(stdout);
    return app.exec();
}
