/*
 * Builds a PCM WAV in memory, a 44-byte header and then the samples, copying numbers in the
 * machine's byte order, which must be little-endian to suit the format.
 */
#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// A WAV file of 16-bit samples, interleaved when there are several channels.
inline QByteArray wavBytes(int rate, int channels, const std::vector<int16_t>& samples)
{
    QByteArray wav;
    const auto put32 = [&](quint32 value) { wav.append(reinterpret_cast<const char*>(&value), 4); };
    const auto put16 = [&](quint16 value) { wav.append(reinterpret_cast<const char*>(&value), 2); };
    const auto size = quint32(samples.size() * sizeof(int16_t));
    wav.append("RIFF");
    // Leaves out the first 8 bytes of the file: four samples take 8 bytes, giving 44 here and 52
    // in all.
    put32(36 + size);
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(quint16(channels));
    put32(quint32(rate));
    put32(quint32(rate * channels * 2));
    put16(quint16(channels * 2));
    put16(16);
    wav.append("data");
    put32(size);
    wav.append(reinterpret_cast<const char*>(samples.data()), qsizetype(size));
    return wav;
}
