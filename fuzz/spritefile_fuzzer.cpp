#include "fuzzsetup.h"
#include "model/files/spritefile.h"

// A sprite file, as the author imports one into the media library.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SpriteFile::Read(FuzzSetup::bytes(data, size));
    return 0;
}
