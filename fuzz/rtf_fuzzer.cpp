#include "fuzzsetup.h"
#include "model/rtf/rtfreader.h"

// Card text as RTF.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    RtfReader::read(FuzzSetup::bytes(data, size), &error);
    return 0;
}
