#include "fuzzsetup.h"
#include "framework/files/folderitem.h"
#include "script/tables/gamedatafilereader.h"

// A built game's data file, with nothing beside it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameDataFileReader::Read(FuzzSetup::bytes(data, size), FolderItem(FuzzSetup::scratch()));
    return 0;
}
