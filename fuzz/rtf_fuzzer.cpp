#include "fuzzsetup.h"
#include "model/rtf/rtfparser.h"
#include "model/rtf/rtfreader.h"

#include <QBuffer>
#include <cstdlib>

namespace {

QBuffer* openedOn(QBuffer& device, const QByteArray& bytes)
{
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    return &device;
}

}  // namespace

// Card text as RTF, and other programs' RTF pasted and from a file: read a
// piece at a time, it gives what the same bytes pasted give, also in pieces
// of a few bytes.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSetup::bytes(data, size);
    QString error;
    const StyledText text = RtfReader::read(bytes, StyledTextStyle(), &error);
    RtfReader::read(bytes, &error);

    QBuffer file;
    const std::optional<StyledText> fromFile = RtfReader::read(*openedOn(file, bytes), StyledTextStyle(), -1);
    if (fromFile.has_value() != RtfReader::isRtf(bytes) || (fromFile && *fromFile != text))
        std::abort();

    QBuffer pieces;
    const auto utf8 = [&bytes] { return bytes.isValidUtf8(); };
    RtfParser whole(RtfTokenizer(bytes), utf8, StyledTextStyle());
    RtfParser pieced(RtfTokenizer(*openedOn(pieces, bytes), bytes.size(), 16), utf8, StyledTextStyle());
    whole.countFaces();
    pieced.countFaces();
    if (whole.parse() != pieced.parse())
        std::abort();
    return 0;
}
