#pragma once

#include <QString>
#include <QtGlobal>

// What the pictures read by one open may take once decoded, in pixels: a
// fixed allowance of one largest picture, more for each byte of picture data
// that the decoders consumed, and never more than a cap for the whole open,
// so that a small file never unfolds into a large memory.
class PictureBudget {
public:
    // All the pictures of one open: 256 megapixels, 1 GiB at 32 bits a pixel.
    static constexpr qint64 TotalPixels = 256LL * 1024 * 1024;

    explicit PictureBudget(qint64 totalPixels = TotalPixels) : m_totalPixels(totalPixels) {}

    // Whether a picture of `pixels` pixels decoded from `dataBytes` bytes still fits.
    bool allows(qint64 pixels, qint64 dataBytes) const;
    // Counts a decoded picture.
    void spend(qint64 pixels, qint64 dataBytes);
    qint64 pixelsSpent() const { return m_pixels; }

    // One picture: at most 32767 pixels a side and 16 megapixels (64 MiB).
    static bool isTooLarge(qint64 width, qint64 height);
    // Why a picture is refused by isTooLarge, and what is allowed.
    static QString tooLarge(qint64 width, qint64 height);
    static QString largestPicture();

    static QString refusal();

private:
    qint64 m_totalPixels;
    qint64 m_pixels = 0;
    qint64 m_dataBytes = 0;
};
