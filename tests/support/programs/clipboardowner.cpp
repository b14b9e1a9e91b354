// Another program that puts data on the X clipboard under several types at
// once, as a word processor does (xclip offers one type), and keeps it there
// until it is ended. Arguments: TYPE FILE pairs. Prints "offered" once the
// clipboard is its own.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    auto* offered = new QMimeData;
    for (int i = 1; i + 1 < argc; i += 2) {
        QFile file(QString::fromLocal8Bit(argv[i + 1]));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        offered->setData(QString::fromLatin1(argv[i]), file.readAll());
    }
    QGuiApplication::clipboard()->setMimeData(offered);
    std::puts("offered");
    std::fflush(stdout);
    return app.exec();
}
