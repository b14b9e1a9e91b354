#include "framework/graphics/picturereader.h"
#include "fuzzsetup.h"
#include "model/pict/picturebudget.h"

#include <QBuffer>

// Another program's picture, dropped or pasted as bytes, and read from a
// file as Import Picture reads it: its size first, then its pixels.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSetup::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSetup::bytes(data, size);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    PictureReader reader(&buffer);
    const QSize announced = reader.size();
    if (!announced.isValid() || !PictureBudget::isTooLarge(announced.width(), announced.height()))
        reader.read();
    return 0;
}
