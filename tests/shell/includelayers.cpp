#include "includelayers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

struct Include {
    QString file;    // relative to the source root
    QString from;    // the library the file belongs to
    QString target;  // the first folder of the included path
    bool quoted;
};

QHash<QString, int> levelOf()
{
    QHash<QString, int> level;
    const QList<QStringList>& levels = IncludeLayers::levels();
    for (int i = 0; i < levels.size(); ++i) {
        for (const QString& library : levels[i])
            level.insert(library, i);
    }
    return level;
}

QList<Include> includesUnder(const QDir& root)
{
    static const QRegularExpression line(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^/">]+)/)"),
                                         QRegularExpression::MultilineOption);
    QList<Include> found;
    QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString from = relative.section(QLatin1Char('/'), 0, 0);
        for (auto match = line.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            found.append({relative, from, m.captured(2), m.captured(1) == QLatin1String("\"")});
        }
    }
    return found;
}

// Whether the peer graph leads from one library to another.
bool reaches(const QHash<QString, QSet<QString>>& edges, const QString& from, const QString& to)
{
    QSet<QString> seen;
    QStringList queue{from};
    while (!queue.isEmpty()) {
        const QString next = queue.takeFirst();
        if (next == to)
            return true;
        if (seen.contains(next))
            continue;
        seen.insert(next);
        queue += edges.value(next).values();
    }
    return false;
}

} // namespace

const QList<QStringList>& IncludeLayers::levels()
{
    static const QList<QStringList> order = {
        {QStringLiteral("framework")},
        {QStringLiteral("model")},
        {QStringLiteral("script")},
        {QStringLiteral("gl")},
        {QStringLiteral("player")},
        {QStringLiteral("editor"), QStringLiteral("scripteditor"), QStringLiteral("media"), QStringLiteral("gamebuild")},
        {QStringLiteral("shell")},
    };
    return order;
}

QStringList IncludeLayers::violations(const QString& sourceRoot)
{
    const QDir root(sourceRoot);
    if (!root.exists())
        return {sourceRoot + QStringLiteral(": no such folder")};
    const QHash<QString, int> level = levelOf();
    QStringList problems;
    QList<Include> peerIncludes;
    QHash<QString, QSet<QString>> peerEdges;

    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!level.contains(folder))
            problems << folder + QStringLiteral("/: a folder that is no library of the layer order");
    }
    for (const Include& include : includesUnder(root)) {
        if (include.from == include.target || !level.contains(include.from))
            continue;
        if (!level.contains(include.target)) {
            if (include.quoted)
                problems << include.file + QStringLiteral(": includes ") + include.target
                                + QStringLiteral("/, which is no library");
            continue;
        }
        const int from = level.value(include.from);
        const int to = level.value(include.target);
        if (to > from) {
            problems << include.file + QStringLiteral(": includes ") + include.target + QStringLiteral("/, above ")
                            + include.from;
        } else if (to == from) {
            peerIncludes.append(include);
            peerEdges[include.from].insert(include.target);
        }
    }
    for (const Include& include : peerIncludes) {
        if (reaches(peerEdges, include.target, include.from))
            problems << include.file + QStringLiteral(": includes its peer ") + include.target
                            + QStringLiteral("/, which leads back to ") + include.from;
    }
    problems.sort();
    return problems;
}
