/*
 * Finds quoted words in a source tree that equal a declared menu item name. The names are first
 * gathered from the declaring header with one regular expression. Then the .h and .cpp files below
 * the root are read, cut free of line comments and searched with a second expression, whose hits
 * are looked up in that set.
 */
#include "rawmenunames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

const QString namesHeader = QStringLiteral("framework/windows/menuitemnames.h");

QString textOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened counts as empty text and yields no matches.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression comments(QStringLiteral(R"re(//[^\n]*)re"));
    return QString::fromUtf8(file.readAll()).remove(comments);
}

QSet<QString> declaredNames(const QDir& root)
{
    static const QRegularExpression declaration(QStringLiteral(R"re(QLatin1String\s+\w+\s*\{\s*"(\w+)"\s*\})re"));
    QSet<QString> names;
    for (auto match = declaration.globalMatch(textOf(root.filePath(namesHeader))); match.hasNext();)
        names.insert(match.next().captured(1));
    return names;
}

} // namespace

QStringList RawMenuNames::violations(const QString& sourceRoot)
{
    const QDir root(sourceRoot);
    const QSet<QString> names = declaredNames(root);
    // The quotes must enclose word characters alone, so "FileClosed" is captured whole and does
    // not match a declared FileClose.
    static const QRegularExpression literal(QStringLiteral(R"re("(\w+)")re"));
    QSet<QString> found;
    QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (relative == namesHeader)
            continue;
        for (auto match = literal.globalMatch(textOf(it.filePath())); match.hasNext();) {
            const QString name = match.next().captured(1);
            if (names.contains(name))
                found.insert(relative + QStringLiteral(": names the menu item \"") + name + QLatin1Char('"'));
        }
    }
    // QSet has no stable order; sorting gives the same report on each run.
    QStringList sorted = found.values();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}
