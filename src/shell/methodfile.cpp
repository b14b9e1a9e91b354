#include "shell/methodfile.h"

#include "framework/binarystream.h"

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
