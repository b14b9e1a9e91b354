#include "fuzzsetup.h"
#include "player/net/socketframereader.h"

// The bytes a game socket's peer sends, cut into arrivals: each arrival is
// preceded by one byte giving its length.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SocketFrameReader reader(64 * 1024);
    size_t at = 0;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        ++at;
        reader.Read(QByteArray(reinterpret_cast<const char*>(data + at), qsizetype(length)));
        at += length;
        if (length == 0 && at < size && data[at] == 0)
            reader.Reset();
    }
    return 0;
}
