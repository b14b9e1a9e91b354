/*
 * Checks the include lines of a source tree against a fixed layering: a unit may include units of
 * its own level or below, but none above, and peers must not include each other in a circle.
 * orderProblems applies this rule twice, first to the top-level folders and then to the
 * sub-folders of libraries that have an order of their own. violations reads the includes once,
 * filters them for both passes and returns sorted messages; an empty list means that no breach was
 * found.
 */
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
    QString path;    // the included path
    QString from;    // the library (or the editor's part) the file belongs to
    QString target;  // the library (or the editor's part) of the included path
    bool quoted;
};

// Maps each unit to the index of its level, 0 being the lowest. Units in one inner list share a
// number, which makes them peers: with levels(), "framework" gets 0, while "editor" and "media"
// both get 5.
QHash<QString, int> levelOf(const QList<QStringList>& levels)
{
    QHash<QString, int> level;
    for (int i = 0; i < levels.size(); ++i) {
        for (const QString& unit : levels[i])
            level.insert(unit, i);
    }
    return level;
}

QList<Include> includesUnder(const QDir& root)
{
    // Matches only paths with a folder, since the text before the first slash becomes the target:
    // "media/manager/mediamanager.h" gives "media". Includes such as <QDir> or "includelayers.h"
    // do not match and are never checked. The multiline option lets ^ match at each line start.
    static const QRegularExpression line(QStringLiteral(R"(^\s*#\s*include\s*([<"])(([^/">]+)/[^">]*))"),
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
        // A file directly in the root gets its own name here, which is no library, so violations
        // passes over its includes.
        const QString from = relative.section(QLatin1Char('/'), 0, 0);
        for (auto match = line.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            found.append({relative, m.captured(2), from, m.captured(3), m.captured(1) == QLatin1String("\"")});
        }
    }
    return found;
}

// Whether the peer graph leads from one library to another.
bool reaches(const QHash<QString, QSet<QString>>& edges, const QString& from, const QString& to)
{
    // Walks the graph breadth first. The set of visited units ends the walk when the graph
    // contains a circle.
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

// The includes between units of one order that break it: an include of a
// higher unit, and a peer include that a chain of peer includes leads back
// from. Units outside the order are left to the caller.
QStringList orderProblems(const QList<QStringList>& levels, const QList<Include>& includes, const QString& prefix)
{
    const QHash<QString, int> level = levelOf(levels);
    QStringList problems;
    QList<Include> peerIncludes;
    QHash<QString, QSet<QString>> peerEdges;
    for (const Include& include : includes) {
        if (include.from == include.target || !level.contains(include.from) || !level.contains(include.target))
            continue;
        const int from = level.value(include.from);
        const int to = level.value(include.target);
        // A higher number is a higher layer: "player" (4) including "editor" (5) is reported,
        // while the opposite direction needs no entry.
        if (to > from) {
            problems << include.file + QStringLiteral(": includes ") + include.path + QStringLiteral(", above ")
                            + prefix + include.from;
        } else if (to == from) {
            peerIncludes.append(include);
            peerEdges[include.from].insert(include.target);
        }
    }
    // Needs a second loop, because a circle shows only once all peer edges are known. If media
    // includes editor, editor includes gamebuild and gamebuild includes media, all three includes
    // are reported, since each target leads back to its source.
    for (const Include& include : peerIncludes) {
        if (reaches(peerEdges, include.target, include.from))
            problems << include.file + QStringLiteral(": includes its peer ") + prefix + include.target
                            + QStringLiteral("/, which leads back to ") + prefix + include.from;
    }
    return problems;
}

// The includes between the parts of each library that has an order of them,
// the sub-folders of the library; each names the included file, so that a
// known exception is one include.
QStringList partProblems(const QDir& root, const QList<Include>& includes)
{
    QStringList problems;
    const auto& orders = IncludeLayers::partLevels();
    for (auto order = orders.cbegin(); order != orders.cend(); ++order) {
        const QString& library = order.key();
        const QList<QStringList>& levels = order.value();
        const QHash<QString, int> level = levelOf(levels);
        for (const QString& part : QDir(root.filePath(library)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // A folder without a level would be skipped by orderProblems, so it is reported here
            // and a new part cannot escape the order unnoticed.
            if (!level.contains(part))
                problems << library + QLatin1Char('/') + part + QStringLiteral("/: a folder that is no part of the ")
                                + library + QStringLiteral("'s order");
        }
        QList<Include> inner;
        for (const Include& include : includes) {
            if (include.from != library || include.target != library)
                continue;
            const QStringList file = include.file.split(QLatin1Char('/'));
            // A file directly in the library folder belongs to no part, so its includes are not
            // held to the order of parts.
            if (file.size() < 3)
                continue;
            const QStringList path = include.path.split(QLatin1Char('/'));
            // "media/manager/mediamanager.h" gives the part "manager". A path without a
            // sub-folder, such as "model/generalmethods.h", gives an empty part, which has no
            // level and is passed over.
            inner.append({include.file, include.path, file[1], path.size() > 2 ? path[1] : QString(), include.quoted});
        }
        problems += orderProblems(levels, inner, library + QLatin1Char('/'));
    }
    return problems;
}

} // namespace

// Runs from the lowest level to the highest. A new top-level folder has to be entered here, or
// violations reports it.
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

// Only libraries with an entry have their parts checked, and an entry must then name each
// sub-folder of the library. The levels run from lowest to highest, as in levels().
const QHash<QString, QList<QStringList>>& IncludeLayers::partLevels()
{
    static const QHash<QString, QList<QStringList>> orders = {
        {QStringLiteral("model"),
         {{QStringLiteral("text")},
          {QStringLiteral("pict"), QStringLiteral("rtf"), QStringLiteral("html")},
          {QStringLiteral("project")},
          {QStringLiteral("files")}}},
        {QStringLiteral("script"),
         {{QStringLiteral("text")},
          {QStringLiteral("words")},
          {QStringLiteral("tables")},
          {QStringLiteral("compiler")}}},
        {QStringLiteral("media"), {{QStringLiteral("sounds"), QStringLiteral("sprites")}, {QStringLiteral("manager")}}},
        {QStringLiteral("editor"),
         {{QStringLiteral("document")},
          {QStringLiteral("effects"), QStringLiteral("paint"), QStringLiteral("palettes"), QStringLiteral("inspector"),
           QStringLiteral("projectdialogs"), QStringLiteral("cardtext")},
          {QStringLiteral("card")}}},
    };
    return orders;
}

QStringList IncludeLayers::violations(const QString& sourceRoot)
{
    const QDir root(sourceRoot);
    // A wrong path must give a problem, because an empty result would read as a tree in good
    // order.
    if (!root.exists())
        return {sourceRoot + QStringLiteral(": no such folder")};
    const QHash<QString, int> level = levelOf(levels());
    QStringList problems;
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!level.contains(folder))
            problems << folder + QStringLiteral("/: a folder that is no library of the layer order");
    }
    const QList<Include> includes = includesUnder(root);
    QList<Include> between;
    for (const Include& include : includes) {
        if (include.from == include.target || !level.contains(include.from))
            continue;
        if (!level.contains(include.target)) {
            // A bracketed path with a folder, such as <sys/stat.h>, may belong to the system and
            // is let through; a quoted one has to lead to a known library.
            if (include.quoted)
                problems << include.file + QStringLiteral(": includes ") + include.target
                                + QStringLiteral("/, which is no library");
            continue;
        }
        // The path is cut down to the library, so messages of this pass name "editor/" and not the
        // single header.
        between.append({include.file, include.target + QLatin1Char('/'), include.from, include.target, include.quoted});
    }
    problems += orderProblems(levels(), between, QString());
    problems += partProblems(root, includes);
    // Neither the hash of part orders nor the directory walk promises an order, so sorting keeps
    // the result the same from run to run.
    problems.sort();
    return problems;
}
