/*
 * Tests points against a click area's rectangle and converts the area to and from its binary
 * record. Both public imports share one reader, which changes the area only after every field has
 * been read.
 */
#include "model/project/qvclickarea.h"

#include "framework/files/binarystream.h"
#include "model/project/conversionmethods.h"
#include "model/project/gamemethods.h"

namespace {

// a < x < b in 64 bits, so edges near the 32-bit limits do not wrap.
bool strictlyBetween(int64_t a, int64_t x, int64_t b)
{
    return a < x && x < b;
}

} // namespace

bool QVClickArea::InBounds(int32_t x, int32_t y) const
{
    // The edges themselves lie outside: with left 10 and width 20, x hits from 11 to 29.
    return strictlyBetween(left, x, int64_t(left) + width) && strictlyBetween(top, y, int64_t(top) + height);
}

bool QVClickArea::InBoundsLoose(int32_t x, int32_t y) const
{
    // Widens the area by two on each side, so the same example hits from 9 to 31.
    return strictlyBetween(int64_t(left) - 2, x, int64_t(left) + width + 2)
        && strictlyBetween(int64_t(top) - 2, y, int64_t(top) + height + 2);
}

bool QVClickArea::InBoundsResize(int32_t x, int32_t y) const
{
    const int64_t right = int64_t(left) + width;
    const int64_t bottom = int64_t(top) + height;
    // Covers the bottom right corner inside the edges: with the right edge at 30, x hits from 26
    // to 29.
    return strictlyBetween(right - 5, x, right) && strictlyBetween(bottom - 5, y, bottom);
}

QByteArray QVClickArea::ExportAsString(bool compiled) const
{
    BinaryStream stream;
    stream.WriteUInt8(ConversionMethods::BooleansToByte(
        {enabled, SoundWaitFinished, dothemenu, false, false, Invert, DoOnDown, soundlooping}));
    // The compiled reader takes this byte as the top 8 bits of the script number; the project
    // reader skips over it.
    stream.WriteUInt8(0);
    if (compiled) {
        ConversionMethods::WriteMedium(stream, int32_t(CompiledScript));
    } else {
        ConversionMethods::WriteMedium(stream, int32_t(Script.size()));
        stream.Write(Script);
    }
    stream.WritePString(playSound);
    // Top is stored before left, and importRecord reads the values back in this same order.
    for (int32_t value : {top, left, width, height, gotocard})
        stream.Write(ConversionMethods::ShortToString(value));
    stream.WriteUInt8(uint8_t(domenu));
    return stream.data();
}

bool QVClickArea::ImportFromString(const QByteArray& bytes)
{
    return importRecord(bytes, false);
}

bool QVClickArea::ImportCompiled(const QByteArray& bytes)
{
    return importRecord(bytes, true);
}

bool QVClickArea::importRecord(const QByteArray& bytes, bool compiled)
{
    BinaryStream stream(bytes);
    const uint8_t flags = stream.ReadUInt8();
    const uint32_t scriptHigh = stream.ReadUInt8();
    const int32_t medium = GameMethods::ReadMedium(stream);
    // In the compiled form the medium is the lower part of the script number and not a length, so
    // no text follows it.
    const QByteArray script = compiled ? QByteArray() : stream.Read(medium);
    const QByteArray sound = stream.ReadPString();
    const int32_t newTop = stream.ReadUInt16();
    const int32_t newLeft = stream.ReadUInt16();
    const int32_t newWidth = stream.ReadUInt16();
    const int32_t newHeight = stream.ReadUInt16();
    const int32_t newGotocard = stream.ReadUInt16();
    const int32_t newDomenu = stream.ReadUInt8();
    // Only a compiled record has to end with its last field; extra bytes in a project record are
    // ignored.
    if (stream.failed() || (compiled && stream.remaining() != 0))
        return false;

    enabled = flags & 0x80;
    SoundWaitFinished = flags & 0x40;
    dothemenu = flags & 0x20;
    Invert = flags & 0x04;
    DoOnDown = flags & 0x02;
    soundlooping = flags & 0x01;
    // A compiled record empties the script text, while a project record leaves CompiledScript as
    // it was.
    Script = script;
    if (compiled)
        CompiledScript = scriptHigh << 24 | uint32_t(medium);
    playSound = sound;
    top = newTop;
    left = newLeft;
    width = newWidth;
    height = newHeight;
    gotocard = newGotocard;
    domenu = newDomenu;
    return true;
}
