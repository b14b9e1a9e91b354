/*
 * Checks the table of file types and the lookups on it: by accessor, by name, and from a file to
 * its Mac type. The first test fixes the content and order of the whole table, and the second
 * checks that a type stored with a file wins over the one its extension suggests.
 */
#include "framework/files/filetypes.h"
#include "framework/files/folderitem.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FileTypes, TableHoldsTheTypesInOrder)
{
    FileTypes::_Initialize();
    // Each row is name, extensions, type and creator joined by bars, so a type without extensions
    // shows two bars in a row. Several extensions share one field, separated by semicolons.
    const QStringList expected = {
        QStringLiteral("Viririv Project|.qvproj|QRVc|QVqv"), QStringLiteral("special/any||????|????"),
        QStringLiteral("text||TEXT|ttxt"),                   QStringLiteral("pref||pref|QVqv"),
        QStringLiteral("QV/method|.qvmethod|QRVm|QVqv"),     QStringLiteral("QV/sprite|.qvsprite|QRVs|QVqv"),
        QStringLiteral("PNG|.png|PNGf|????"),                QStringLiteral("TIFF|.tif;.tiff|TIFF|????"),
        QStringLiteral("sound/movie|.wav;.aif;.aiff;.aifc;.mp3;.mp2;.m4a;.flac;.ogg;.mov;.mp4;.mid;.midi|????|????"),
    };
    QStringList rows;
    for (const FileType& type : FileTypes::all())
        rows << QStringList{type.Name, type.Extensions, type.MacType, type.MacCreator}.join(QLatin1Char('|'));
    EXPECT_EQ(rows, expected);
    // Comparing addresses shows that byName ignores case and returns the table's own entry, not a
    // copy.
    EXPECT_EQ(&FileTypes::QVSprite(), FileTypes::byName(QStringLiteral("qv/SPRITE")));
    EXPECT_EQ(FileTypes::ImageXPng().MacType, QStringLiteral("PNGf"));
    // Filters name what they hold for a person.
    EXPECT_EQ(FileTypes::ImageXTiff().nameFilter(), QStringLiteral("TIFF pictures (*.tif *.tiff)"));
    EXPECT_EQ(FileTypes::byName(QStringLiteral("special/any"))->nameFilter(), QStringLiteral("All files (*)"));
    EXPECT_EQ(FileTypes::byName(QStringLiteral("sound/movie"))->nameFilter(),
              QStringLiteral("Sounds and movies (*.wav *.aif *.aiff *.aifc *.mp3 *.mp2 *.m4a *.flac *.ogg *.mov *.mp4 *.mid *.midi)"));
    // An unknown name gives null, so callers have to check before using the result.
    EXPECT_EQ(FileTypes::byName(QStringLiteral("nothing")), nullptr);
}

TEST(FileTypes, MacTypeComesFromTheStoredTypeElseTheExtension)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"a.qvmethod", "QRVm"}, {"b.QVSPRITE", "QRVs"}, {"c.qvproj", "QRVc"}, {"d.tiff", "TIFF"},
        {"e.png", "PNGf"},      {"f.txt", ""},          {"noextension", ""},
    };
    for (const auto& c : cases) {
        // None of these files is created, so there is no stored type and the extension decides,
        // whatever its case. "f.txt" gives nothing because the table's text type lists no
        // extension.
        const FolderItem file(dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(FileTypes::MacTypeOf(file), QString::fromLatin1(c.expected)) << c.name;
    }

    const FolderItem stored(dir.filePath(QStringLiteral("typed.qvmethod")));
    QFile file(stored.path());
    // The file must exist before a type can be attached to it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The stored type contradicts the extension on purpose: .qvmethod alone would give QRVm, so
    // QRVs can come just from what was stored.
    stored.setMacTypeAndCreator(QStringLiteral("QRVs"), QStringLiteral("QVqv"));
    if (stored.MacType().isEmpty())
        GTEST_SKIP() << "the file system keeps no extended attributes";
    EXPECT_EQ(FileTypes::MacTypeOf(stored), QStringLiteral("QRVs"));
}
