#include "fuzzsetup.h"
#include "model/project/styledtextdocument.h"

// HTML pasted as card text: pictures and scripts left out, its work counted,
// then read as rich text or taken as its text alone.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StyledTextStyle landing;
    landing.fontName = QStringLiteral("Geneva");
    landing.size = 12;
    StyledTextDocument::fromHtml(QString::fromUtf8(FuzzSetup::bytes(data, size)), landing);
    return 0;
}
