#pragma once

#include <QString>
#include <QStringList>

// One registered kind of file: a display name (the key by which dialogs and
// drops name it), its extensions ("" or ".a;.b"), Mac type and creator
// ("????" means any).
struct FileType {
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
    // What a person reads in a file dialog's filter.
    QString Label;

    // The extensions without their points: {"tif", "tiff"}.
    QStringList extensionList() const
    {
        QStringList list;
        for (const QString& extension : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            list.append(extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension);
        return list;
    }

    // A file dialog filter: "Viririv projects (*.qvproj)", or "(*)" for any file.
    QString nameFilter() const
    {
        QStringList patterns;
        for (const QString& extension : extensionList())
            patterns.append(QStringLiteral("*.") + extension);
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        return (Label.isEmpty() ? Name : Label) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
};
