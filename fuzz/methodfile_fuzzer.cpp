#include "fuzzsetup.h"
#include "model/files/methodfile.h"

// A method file, as the author imports one into a project.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MethodFile::read(FuzzSetup::bytes(data, size));
    return 0;
}
