#include "fuzzsetup.h"
#include "model/pict/pictcodec.h"

// PICT pictures as the clipboard and old project files hold them.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PictCodec::decode(FuzzSetup::bytes(data, size));
    return 0;
}
