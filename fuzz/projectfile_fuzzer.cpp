#include "fuzzsetup.h"
#include "model/files/projectreader.h"

// A project file read as opening one reads it: the settings first, then the
// whole project; the reader only reports what it found.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ProjectReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (reader.ReadSettings())
        reader.read();
    return 0;
}
