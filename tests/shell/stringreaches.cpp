/*
 * Scans the C++ sources under a root as text and reports names in strings that tie one library to
 * another. Files are first read with their // comments removed; then three tables record which
 * libraries give each class, object and method name; then each file is searched for uses of such
 * names, and check compares its library with the givers. A library is a file's first folder. The
 * result is sorted text, empty when nothing was found.
 */
#include "stringreaches.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

struct Source {
    QString file;    // relative to the source root
    QString library; // its first folder
    QString text;
};

using Owners = QHash<QString, QSet<QString>>; // name -> libraries that give it

QList<Source> sourcesUnder(const QDir& root)
{
    QList<Source> found;
    QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        static const QRegularExpression comments(QStringLiteral(R"re(//[^\n]*)re"));
        QString text = QString::fromUtf8(file.readAll());
        // With // comments gone, a name mentioned in one counts neither as given nor as reached.
        text.remove(comments);
        found.append({relative, relative.section(QLatin1Char('/'), 0, 0), text});
    }
    return found;
}

// Who gives each name that the pattern's first capture finds (in headers only
// when headersOnly).
Owners ownersOf(const QList<Source>& sources, const QRegularExpression& pattern, bool headersOnly)
{
    Owners owners;
    for (const Source& source : sources) {
        if (headersOnly && !source.file.endsWith(QLatin1String(".h")))
            continue;
        for (auto match = pattern.globalMatch(source.text); match.hasNext();)
            owners[match.next().captured(1)].insert(source.library);
    }
    return owners;
}

// A reach is the file's own when its library alone gives the name.
void check(const Source& source, const QString& name, const Owners& owners, const QString& what, QSet<QString>& out)
{
    // An unknown name yields an empty set and is reported as of "no library". For a file in shell,
    // owners {shell} pass, while {editor, shell} are reported as "editor", since the file's own
    // library is taken out of the list.
    const QSet<QString> libraries = owners.value(name);
    if (libraries == QSet<QString>{source.library})
        return;
    QStringList others = libraries.values();
    others.removeAll(source.library);
    others.sort();
    const QString owner = others.isEmpty() ? QStringLiteral("no library") : others.join(QStringLiteral(", "));
    out.insert(source.file + QStringLiteral(": ") + what + QStringLiteral(" \"") + name + QStringLiteral("\" of ")
               + owner);
}

} // namespace

QStringList StringReaches::violations(const QString& sourceRoot)
{
    const QDir root(sourceRoot);
    if (!root.exists())
        return {sourceRoot + QStringLiteral(": no such folder")};
    const QList<Source> sources = sourcesUnder(root);

    // The name must be followed by a colon or a brace, so a forward declaration such as class Foo;
    // doesn't make its library an owner.
    static const QRegularExpression classes(QStringLiteral(R"re(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{])re"));
    static const QRegularExpression objectNames(
        QStringLiteral(R"re(setObjectName\(\s*(?:QStringLiteral\(|QLatin1String\(|QString\(|u)?\s*"(\w+)")re"));
    static const QRegularExpression methods(QStringLiteral(R"re(\b(\w+)\s*\([^;{}]*\)\s*(?:const\s*)?(?:override\s*)?;)re"));
    const Owners classOwners = ownersOf(sources, classes, true);
    const Owners objectOwners = ownersOf(sources, objectNames, false);
    const Owners methodOwners = ownersOf(sources, methods, true);

    static const QRegularExpression byClass(QStringLiteral(R"re(metaObject\(\)\s*->\s*className\(\)|\binherits\s*\()re"));
    static const QRegularExpression literal(QStringLiteral(R"re("(\w+)")re"));
    static const QRegularExpression byObject(QStringLiteral(
        R"re((?:findChild(?:ren)?\s*<[^>]*>\s*\(|objectName\(\)\s*[!=]=\s*)\s*(?:QStringLiteral\(|QLatin1String\(|QString\(|u)?\s*"(\w+)")re"));
    // The first argument may contain one pair of parentheses, as in invokeMethod(window(),
    // "close").
    static const QRegularExpression byMethod(QStringLiteral(R"re(invokeMethod\s*\(\s*[^,;()]+(?:\([^()]*\))?\s*,\s*"(\w+)")re"));

    // How far from a class-name comparison the names it compares with stand.
    constexpr qsizetype nearBy = 2500;
    QSet<QString> problems;
    for (const Source& source : sources) {
        // Where a file compares class names: every class named near by.
        for (auto compared = byClass.globalMatch(source.text); compared.hasNext();) {
            const auto at = compared.next();
            // Clamped so that a match near the start doesn't give a negative position: a match at
            // 1000 to 1030 reads from 0 with length 3530.
            const qsizetype from = std::max<qsizetype>(0, at.capturedStart() - nearBy);
            const QString around = source.text.mid(from, at.capturedEnd() + nearBy - from);
            for (auto match = literal.globalMatch(around); match.hasNext();) {
                const QString name = match.next().captured(1);
                // Unrelated strings also fall in this range; those that name no known class are
                // skipped.
                if (classOwners.contains(name))
                    check(source, name, classOwners, QStringLiteral("compares the class name"), problems);
            }
        }
        for (auto match = byObject.globalMatch(source.text); match.hasNext();)
            check(source, match.next().captured(1), objectOwners, QStringLiteral("finds the object named"), problems);
        for (auto match = byMethod.globalMatch(source.text); match.hasNext();)
            check(source, match.next().captured(1), methodOwners, QStringLiteral("calls by name the method"), problems);
    }
    // A QSet has no fixed order, so sorting keeps the result the same from run to run.
    QStringList sorted = problems.values();
    sorted.sort();
    return sorted;
}
