/*
 * Turns one method into a byte record and back, and wraps each direction in file access. Load
 * passes the file's bytes to read, and Save writes out what write returns. The record carries no
 * field tags, so read and write must keep the same order and widths.
 */
#include "model/files/methodfile.h"

#include "framework/files/binarystream.h"
#include "framework/files/filetypes.h"
#include "framework/files/folderitem.h"

QVMethodPtr MethodFile::read(const QByteArray& bytes)
{
    BinaryStream stream(bytes);
    auto method = std::make_shared<QVMethod>();
    // Every length is checked against the bytes left before anything is
    // taken; a short record fails the stream.
    method->Name = stream.ReadPString();
    method->Parameters = stream.ReadPString();
    method->ReturnType = stream.ReadUInt8();
    method->Script = stream.Read(stream.ReadInt32());
    // Tested once, after the last field: a short record leaves a partly filled method, which is
    // dropped here.
    if (stream.failed() || method->ReturnType > QVMethod::ReturnString)
        return nullptr;
    return method;
}

QByteArray MethodFile::write(const QVMethod& method)
{
    BinaryStream stream;
    stream.WritePString(method.Name);
    stream.WritePString(method.Parameters);
    stream.WriteUInt8(method.ReturnType);
    stream.WriteInt32(qint32(method.Script.size()));
    stream.Write(method.Script);
    return stream.data();
}

Result<QVMethodPtr> MethodFile::Load(const FolderItem& file)
{
    QByteArray bytes;
    // An unreadable file and a record that read refuses both end in the failure below.
    if (file.readAll(bytes)) {
        if (QVMethodPtr method = read(bytes))
            return method;
    }
    return Result<QVMethodPtr>::failure(
        QStringLiteral("The method file \"") + file.Name() + QStringLiteral("\" could not be read."),
        QStringLiteral("It is damaged or not a method file. Nothing was imported."));
}

Result<void> MethodFile::Save(const QVMethod& method, const FolderItem& file)
{
    if (const Result<void> written = file.writeAll(write(method)); !written)
        return Result<void>::failure(
            QStringLiteral("The method could not be exported to \"") + file.Name() + QStringLiteral("\"."),
            written.problem().message);
    // Only a file that was written gets its type and creator, and storing them has no influence on
    // the success returned.
    if (const FileType* type = FileTypes::byName(QStringLiteral("QV/method")))
        file.setMacTypeAndCreator(type->MacType, type->MacCreator);
    return {};
}
