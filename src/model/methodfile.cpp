#include "model/methodfile.h"

#include "framework/binarystream.h"
#include "framework/filetypes.h"
#include "framework/folderitem.h"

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

QVMethodPtr MethodFile::Load(const FolderItem& file)
{
    QByteArray bytes;
    return file.readAll(bytes) ? read(bytes) : nullptr;
}

bool MethodFile::Save(const QVMethod& method, const FolderItem& file, QString* error)
{
    if (!file.writeAll(write(method), error))
        return false;
    if (const FileType* type = FileTypes::byName(QStringLiteral("QV/method")))
        file.setMacTypeAndCreator(type->MacType, type->MacCreator);
    return true;
}
