#include "model/pict/packbits.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MaxPacket = 128;

int runLengthAt(const uchar* data, int length, int i)
{
    int run = 1;
    while (i + run < length && run < MaxPacket && data[i + run] == data[i])
        ++run;
    return run;
}

} // namespace

void PackBits::pack(const uchar* data, int length, QByteArray& out)
{
    int i = 0;
    while (i < length) {
        const int run = runLengthAt(data, length, i);
        if (run >= 3) {
            out.append(char(1 - run));
            out.append(char(data[i]));
            i += run;
            continue;
        }
        const int start = i;
        while (i < length && i - start < MaxPacket) {
            if (i + 2 < length && data[i] == data[i + 1] && data[i] == data[i + 2])
                break;
            ++i;
        }
        out.append(char(i - start - 1));
        out.append(reinterpret_cast<const char*>(data + start), i - start);
    }
}

int PackBits::unpack(const uchar* src, int srcLength, uchar* dst, int dstCapacity, int unitSize)
{
    int in = 0;
    int out = 0;
    auto copyOut = [&](const uchar* unit, int bytes) {
        const int n = std::min(bytes, dstCapacity - out);
        if (n > 0) {
            std::memcpy(dst + out, unit, size_t(n));
            out += n;
        }
    };
    while (in < srcLength) {
        const int flag = qint8(src[in++]);
        if (flag == -128)
            continue;
        if (flag >= 0) {
            const int bytes = (flag + 1) * unitSize;
            if (bytes > srcLength - in)
                return -1;
            copyOut(src + in, bytes);
            in += bytes;
        } else {
            if (unitSize > srcLength - in)
                return -1;
            for (int k = 0; k < 1 - flag && out < dstCapacity; ++k)
                copyOut(src + in, unitSize);
            in += unitSize;
        }
    }
    return out;
}
