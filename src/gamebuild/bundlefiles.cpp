/*
 * Builds the contents of a Mac bundle's two description files in memory and leaves writing them to
 * the caller. Both carry the creator code, one in MacRoman and the other in UTF-8.
 */
#include "gamebuild/bundlefiles.h"

#include "model/text/macroman.h"

namespace {

QString escaped(QString text)
{
    // The ampersand goes first: replaced last, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

QString entry(const QString& key, const QString& value)
{
    // One arg call fills both places, so a "%2" inside a game's name stays as it is. Free text
    // must be escaped before it comes here.
    return QStringLiteral("<key>%1</key><string>%2</string>").arg(key, value);
}

} // namespace

QByteArray BundleFiles::PkgInfo(const QString& creator)
{
    return QByteArrayLiteral("APPL") + MacRoman::fromUnicode(creator);
}

QByteArray BundleFiles::InfoPlist(const QString& gameName, const BundleInfo& info)
{
    // 1, 0 and 2 give "v1.0.2".
    const QString version = QStringLiteral("v%1.%2.%3").arg(info.v1).arg(info.v2).arg(info.v3);
    const QString plist =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<!DOCTYPE plist SYSTEM \"file://localhost/System/Library/DTDs/PropertyList.dtd\">"
                       "<plist version=\"0.9\"><dict>")
        + entry(QStringLiteral("CFBundleExecutable"), QStringLiteral("RuntimeMac"))
        + entry(QStringLiteral("CFBundleName"), escaped(gameName))
        + entry(QStringLiteral("CFBundleInfoDictionaryVersion"), QStringLiteral("6.0"))
        + entry(QStringLiteral("CFBundleVersion"), version)
        + entry(QStringLiteral("CFBundleDevelopmentRegion"), QStringLiteral("English"))
        + entry(QStringLiteral("CFBundlePackageType"), QStringLiteral("APPL"))
        + entry(QStringLiteral("CFBundleSignature"), escaped(info.creator))
        + entry(QStringLiteral("CFBundleGetInfoString"), escaped(info.infoText))
        + QStringLiteral("</dict></plist>");
    return plist.toUtf8();
}
