// Imports the sound file named by its argument as the editor does, into a
// temporary movie that it keeps and never deletes, prints "imported" and the
// movie's path once the import has ended, and then waits to be ended.
#include "media/sounds/qtsoundextract.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const Result<FolderItem> movie = QTSoundExtract::extract(FolderItem(QString::fromLocal8Bit(argv[1])));
    if (!movie || movie->isNull())
        return 1;
    std::printf("imported %s\n", qPrintable(movie->path()));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
