#include "framework/graphics/fontmapper.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <atomic>
#include <optional>

namespace {

std::atomic<qint64> lookUpCount = 0;

// The family of a name mapped apart from the installed families; none for
// another name.
std::optional<QString> ownFamily(const QString& storedName)
{
    if (storedName.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        || storedName.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (storedName.compare(QLatin1String("Monaco"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    const QString plain = FontMapper::plainName(storedName);
    if (plain.isEmpty() || plain.compare(QLatin1String("Geneva"), Qt::CaseInsensitive) == 0
        || plain.compare(QLatin1String("Lucida Grande"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return std::nullopt;
}

}  // namespace

QString FontMapper::family(const QString& storedName)
{
    if (const std::optional<QString> own = ownFamily(storedName)) {
        ++lookUpCount;
        return *own;
    }
    return family(storedName, families());
}

qint64 FontMapper::lookUps()
{
    return lookUpCount;
}

QString FontMapper::family(const QString& storedName, const QStringList& installed)
{
    ++lookUpCount;
    if (const std::optional<QString> own = ownFamily(storedName))
        return *own;
    const QString plain = plainName(storedName);
    // Qt knows a family found in several foundries only by its foundry-qualified
    // names; the plain name still finds the family through the font matching.
    for (const QString& family : installed) {
        if (family.compare(plain, Qt::CaseInsensitive) == 0)
            return family;
    }
    // The system's substitute, also for an alias such as "monospace":
    // fontconfig knows "Courier" as a monospace, "Times" as a serif and
    // "Helvetica" as a sans.
    return plainName(QFontInfo(QFont(plain)).family());
}

QFont FontMapper::font(const QString& storedName, double size)
{
    QFont result(family(storedName));
    result.setPixelSize(size > 0 ? qMax(1, qRound(size)) : 12);
    return result;
}

QStringList FontMapper::families()
{
    return plainFamilies(QFontDatabase::families());
}

QStringList FontMapper::plainFamilies(const QStringList& qtFamilies)
{
    QStringList result;
    for (const QString& qtFamily : qtFamilies) {
        const QString plain = plainName(qtFamily);
        if (!plain.isEmpty() && !result.contains(plain, Qt::CaseInsensitive))
            result << plain;
    }
    return result;
}

QString FontMapper::plainName(const QString& qtFamily)
{
    QString plain = qtFamily.trimmed();
    if (plain.endsWith(QLatin1Char(']'))) {
        const qsizetype open = plain.lastIndexOf(QLatin1Char('['));
        if (open > 0)
            plain = plain.left(open).trimmed();
    }
    return plain;
}
