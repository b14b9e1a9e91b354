/*
 * Chooses the back end that dialogs run on and completes the names that a save dialog returns.
 * saveFile leaves the dialog itself to the back end's chooseSaveFile, then adds the suffix that
 * defaultSuffix reads from the first name filter, so a back end need not do it.
 */
#include "framework/dialogs/dialogbackend.h"

#include "framework/dialogs/qtdialogbackend.h"

#include <QRegularExpression>

namespace {
DialogBackend* installed = nullptr;
}

DialogBackend& DialogBackend::current()
{
    if (installed)
        return *installed;
    static QtDialogBackend qtBackend;
    return qtBackend;
}

void DialogBackend::install(DialogBackend* backend)
{
    installed = backend;
}

FolderItem DialogBackend::saveFile(const QString& prompt, const QString& suggestedName, const QStringList& nameFilters,
                                   const SavesOver& savesOver)
{
    const FolderItem chosen = chooseSaveFile(prompt, suggestedName, nameFilters, savesOver);
    const QString suffix = defaultSuffix(nameFilters);
    // A point anywhere in the name counts as an extension: "Level 1.5" stays as typed, while
    // "Level" becomes "Level.qvproj" under the filter "Viririv Project (*.qvproj)".
    if (chosen.isNull() || suffix.isEmpty() || chosen.Name().contains(QLatin1Char('.')))
        return chosen;
    return FolderItem(chosen.path() + QLatin1Char('.') + suffix);
}

QString DialogBackend::defaultSuffix(const QStringList& nameFilters)
{
    if (nameFilters.isEmpty())
        return {};
    // "Name (*.a *.b)" or the bare patterns "*.a *.b".
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(nameFilters.first());
    // From "Images (*.png *.jpg)" the list is "*.png *.jpg" and the result "png".
    const QString list = match.hasMatch() ? match.captured(1) : nameFilters.first();
    const QString first = list.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QLatin1String("*.")))
        return {};
    const QString suffix = first.mid(2);
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    // Wildcards and double extensions give no suffix: "*.*" and "*.tar.gz" both end up empty.
    return plain.match(suffix).hasMatch() ? suffix : QString();
}
