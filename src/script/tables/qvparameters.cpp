/*
 * Writes and reads a list of unsigned integers as a count followed by the entries. The record
 * stores neither width, so Import needs the two that Export was given.
 */
#include "script/tables/qvparameters.h"

#include "framework/files/binarystream.h"
#include "script/tables/recordwidths.h"

#include <algorithm>

namespace {

bool validCountWidth(int width)
{
    return width == 1 || width == 2;
}

} // namespace

bool QVParameters::Export(std::span<const uint32_t> list, BinaryStream& stream, int itemWidth, int countWidth)
{
    if (!RecordWidths::isValid(itemWidth) || !validCountWidth(countWidth)
        || !RecordWidths::fits(list.size(), countWidth))
        return false;
    // For an empty list max_element returns the end iterator, which must not be dereferenced. The
    // 0 fits every valid width, so an empty list is written as a bare count.
    const uint32_t largest = list.empty() ? 0 : *std::max_element(list.begin(), list.end());
    if (!RecordWidths::fits(largest, itemWidth))
        return false;
    RecordWidths::write(stream, uint32_t(list.size()), countWidth);
    for (uint32_t item : list)
        RecordWidths::write(stream, item, itemWidth);
    return true;
}

bool QVParameters::Import(BinaryStream& stream, int itemWidth, int countWidth)
{
    if (!RecordWidths::isValid(itemWidth) || !validCountWidth(countWidth))
        return false;
    const qint64 start = stream.Position();
    if (stream.remaining() < countWidth)
        return false;
    const uint32_t count = RecordWidths::read(stream, countWidth);
    // Checked before the vector is allocated, so its size is bounded by the data present: 300
    // entries at width 4 need 1,200 bytes.
    if (stream.remaining() < qint64(count) * itemWidth) {
        stream.setPosition(start);
        return false;
    }
    std::vector<uint32_t> items(count);
    for (uint32_t& item : items)
        item = RecordWidths::read(stream, itemWidth);
    list = std::move(items);
    return true;
}
