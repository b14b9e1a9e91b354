/*
 * Keeps one fixed table of file types and answers lookups in it by position, by name or by file.
 * The table is built on the first call of all(), which the other lookups go through, so no call of
 * _Initialize is needed first. References and pointers handed out point into that table and stay
 * valid while the program runs.
 */
#include "framework/files/filetypes.h"

#include "framework/files/folderitem.h"

namespace {
// Positions in the list that build() returns, so the order must match there. The sound and movie
// type comes last and has no position here; a type inserted before the others would shift them.
enum Entry { ViririvProjectEntry, SpecialAnyEntry, TextEntry, PrefEntry, MethodEntry, SpriteEntry, PngEntry, TiffEntry };

QList<FileType> build()
{
    return {
        {QStringLiteral("Viririv Project"), QStringLiteral(".qvproj"), QStringLiteral("QRVc"), QStringLiteral("QVqv"),
         QStringLiteral("Viririv projects")},
        {QStringLiteral("special/any"), QString(), QStringLiteral("????"), QStringLiteral("????"),
         QStringLiteral("All files")},
        {QStringLiteral("text"), QString(), QStringLiteral("TEXT"), QStringLiteral("ttxt"), QStringLiteral("Text files")},
        {QStringLiteral("pref"), QString(), QStringLiteral("pref"), QStringLiteral("QVqv"), QStringLiteral("Preferences")},
        {QStringLiteral("QV/method"), QStringLiteral(".qvmethod"), QStringLiteral("QRVm"), QStringLiteral("QVqv"),
         QStringLiteral("Methods")},
        {QStringLiteral("QV/sprite"), QStringLiteral(".qvsprite"), QStringLiteral("QRVs"), QStringLiteral("QVqv"),
         QStringLiteral("Sprites")},
        {QStringLiteral("PNG"), QStringLiteral(".png"), QStringLiteral("PNGf"), QStringLiteral("????"),
         QStringLiteral("PNG pictures")},
        {QStringLiteral("TIFF"), QStringLiteral(".tif;.tiff"), QStringLiteral("TIFF"), QStringLiteral("????"),
         QStringLiteral("TIFF pictures")},
        {QStringLiteral("sound/movie"), QStringLiteral(".wav;.aif;.aiff;.aifc;.mp3;.mp2;.m4a;.flac;.ogg;.mov;.mp4;.mid;.midi"), QStringLiteral("????"),
         QStringLiteral("????"), QStringLiteral("Sounds and movies")},
    };
}
}

void FileTypes::_Initialize()
{
    all();
}

const QList<FileType>& FileTypes::all()
{
    static const QList<FileType> table = build();
    return table;
}

const FileType& FileTypes::QVSprite() { return all()[SpriteEntry]; }
const FileType& FileTypes::ImageXPng() { return all()[PngEntry]; }
const FileType& FileTypes::ImageXTiff() { return all()[TiffEntry]; }

const FileType* FileTypes::byName(const QString& name)
{
    for (const FileType& type : all()) {
        if (type.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

QString FileTypes::MacTypeOf(const FolderItem& file)
{
    const QString stored = file.MacType();
    if (!stored.isEmpty())
        return stored;
    const QString extension = file.extension();
    if (extension.isEmpty())
        return {};
    for (const FileType& type : all()) {
        if (type.extensionList().contains(extension, Qt::CaseInsensitive))
            return type.MacType;
    }
    return {};
}
