/*
 * Compares the Qt modules and FFmpeg that a library's includes call for with those its
 * CMakeLists.txt names, and reports the differences both ways. mismatches() walks the top folders
 * of the source root; usedBy() scans a library's sources, asking moduleOf() about headers given
 * without their module, and linkedBy() scans the CMake text. Both sides spell a module alike, such
 * as Qt6::Widgets, so subtracting the sets is enough.
 */
#include "librarylinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Must be spelled as in the pattern of linkedBy(), or FFmpeg would be reported as both unused and
// not linked.
const QString ffmpeg = QStringLiteral("PkgConfig::FFMPEG");

// A file that cannot be opened reads as empty text and so adds no includes or links.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The link name of the Qt module that holds a class header such as QWidget,
// or nothing when no module does.
QString moduleOf(const QString& header, const QDir& qtHeaders, QHash<QString, QString>& cache)
{
    const auto cached = cache.constFind(header);
    if (cached != cache.constEnd())
        return *cached;
    QString found;
    // The first module folder that holds the header wins. Dropping the "Qt" of QtWidgets gives
    // Qt6::Widgets.
    for (const QString& module : qtHeaders.entryList({QStringLiteral("Qt*")}, QDir::Dirs)) {
        if (QFile::exists(qtHeaders.filePath(module + QLatin1Char('/') + header))) {
            found = QStringLiteral("Qt6::") + module.mid(2);
            break;
        }
    }
    // An empty answer is kept too, so a header of no module is not searched for again.
    cache.insert(header, found);
    return found;
}

QSet<QString> usedBy(const QDir& library, const QDir& qtHeaders, QHash<QString, QString>& cache)
{
    // Only blanks may stand before the #, so an include behind // does not count, nor does one in
    // quotes.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*<([^>]+)>)"),
                                            QRegularExpression::MultilineOption);
    QSet<QString> used;
    QDirIterator it(library.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        for (auto match = include.globalMatch(readAll(it.next())); match.hasNext();) {
            const QString path = match.next().captured(1);
            // <QtWidgets/QPushButton> names its module itself, <QWidget> has to be looked up, and
            // <vector> matches no branch.
            const QString first = path.section(QLatin1Char('/'), 0, 0);
            if (path.startsWith(QLatin1String("libav")))
                used.insert(ffmpeg);
            else if (path.contains(QLatin1Char('/')) && first.startsWith(QLatin1String("Qt")))
                used.insert(QStringLiteral("Qt6::") + first.mid(2));
            else if (path.startsWith(QLatin1Char('Q')))
                if (const QString module = moduleOf(path, qtHeaders, cache); !module.isEmpty())
                    used.insert(module);
        }
    }
    return used;
}

QSet<QString> linkedBy(const QString& cmakeLists)
{
    static const QRegularExpression link(QStringLiteral(R"(\b(Qt6::\w+|PkgConfig::FFMPEG)\b)"));
    QSet<QString> linked;
    for (auto match = link.globalMatch(readAll(cmakeLists)); match.hasNext();)
        linked.insert(match.next().captured(1));
    return linked;
}

// A QSet has no fixed order; sorting keeps the report the same from run to run.
QStringList sorted(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

QStringList LibraryLinks::mismatches(const QString& sourceRoot, const QString& qtHeaders)
{
    const QDir root(sourceRoot);
    const QDir headers(qtHeaders);
    // Without this check a wrong path would find nothing to compare and look like a match.
    if (!root.exists() || !headers.exists(QStringLiteral("QtCore")))
        return {QStringLiteral("no source folder or no Qt headers")};
    QHash<QString, QString> cache;
    QStringList problems;
    for (const QString& library : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString cmakeLists = root.filePath(library + QStringLiteral("/CMakeLists.txt"));
        if (!QFile::exists(cmakeLists))
            continue;
        const QSet<QString> used = usedBy(QDir(root.filePath(library)), headers, cache);
        const QSet<QString> linked = linkedBy(cmakeLists);
        for (const QString& module : sorted(linked - used))
            problems << library + QStringLiteral(": links ") + module + QStringLiteral(", which it does not use");
        for (const QString& module : sorted(used - linked))
            problems << library + QStringLiteral(": uses ") + module + QStringLiteral(", which it does not link");
    }
    return problems;
}
