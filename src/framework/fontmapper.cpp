/*
 * Chooses an installed family for a stored font name and builds a font from it with a size in
 * pixels.
 */
#include "framework/fontmapper.h"

#include <QFontDatabase>

QString FontMapper::family(const QString& storedName)
{
    if (storedName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || storedName.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // Tested before the installed families, so an installed Monaco is not used either.
    if (storedName.compare(QLatin1String("Monaco"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    if (storedName.isEmpty() || storedName.compare(QLatin1String("Geneva"), Qt::CaseInsensitive) == 0
        || storedName.compare(QLatin1String("Lucida Grande"), Qt::CaseInsensitive) == 0
        || !QFontDatabase::hasFamily(storedName))
        return QStringLiteral("DejaVu Sans");
    return storedName;
}

QFont FontMapper::font(const QString& storedName, double size)
{
    QFont result(family(storedName));
    // A size of 12.5 becomes 13; 0.3 would round to 0, which Qt does not accept, so it is raised
    // to 1.
    result.setPixelSize(size > 0 ? qMax(1, qRound(size)) : 12);
    return result;
}
