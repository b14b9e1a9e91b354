// Writes the editor's own icon drawings as PNG files for the desktop's icon
// theme: exporticons <folder> <edge>... gives, for each edge,
// <folder>/<edge>x<edge>/apps/viririv.png and
// <folder>/<edge>x<edge>/mimetypes/application-x-viririv-project.png.
#include "framework/graphics/systemiconartwork.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

namespace {
bool save(const QImage& image, const QString& folder, const QString& name)
{
    if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name, "PNG")) {
        std::fprintf(stderr, "exporticons: cannot write %s/%s\n", qPrintable(folder), qPrintable(name));
        return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: exporticons <folder> <edge>...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int edge = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || edge < 1 || edge > 1024) {
            std::fprintf(stderr, "exporticons: bad edge %s\n", argv[i]);
            return 2;
        }
        const QString folder = root + QStringLiteral("/%1x%1").arg(edge);
        if (!save(SystemIconArtwork::application(edge), folder + QStringLiteral("/apps"), QStringLiteral("viririv.png"))
            || !save(SystemIconArtwork::projectDocument(edge), folder + QStringLiteral("/mimetypes"),
                     QStringLiteral("application-x-viririv-project.png")))
            return 1;
    }
    return 0;
}
