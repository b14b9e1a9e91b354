#pragma once

#include <QString>
#include <QtGlobal>

// What the pictures read by one open may take once decoded, in pixels: a
// fixed allowance of one largest picture, more for each byte of picture data
// that the decoders consumed, and never more than a cap for the whole open,
// so that a small file never unfolds into a large memory. The drawing of
// their shapes and text shares one allowance of work, so that the open
// answers within a few seconds however many pictures it reads.
class PictureBudget {
public:
    // All the pictures of one open: 256 megapixels, 1 GiB at 32 bits a pixel.
    static constexpr qint64 TotalPixels = 256LL * 1024 * 1024;
    // All the drawing of one open, in nanoseconds of work: about two seconds.
    static constexpr qint64 TotalWork = 2'000'000'000;

    explicit PictureBudget(qint64 totalPixels = TotalPixels, qint64 totalWork = TotalWork)
        : m_totalPixels(totalPixels), m_totalWork(totalWork)
    {
    }

    // Whether a picture of `pixels` pixels decoded from `dataBytes` bytes still fits.
    bool allows(qint64 pixels, qint64 dataBytes) const;
    // Counts a decoded picture.
    void spend(qint64 pixels, qint64 dataBytes);
    qint64 pixelsSpent() const { return m_pixels; }
    // The work of drawing still allowed; counts the work a picture took,
    // whether or not it was read.
    qint64 workLeft() const { return m_totalWork - m_work; }
    void spendWork(qint64 work) { m_work += work; }
    qint64 workSpent() const { return m_work; }

    // One picture: at most 32767 pixels a side and 16 megapixels (64 MiB).
    static bool isTooLarge(qint64 width, qint64 height);
    // Why a picture is refused by isTooLarge, and what is allowed.
    static QString tooLarge(qint64 width, qint64 height);
    static QString largestPicture();

    static QString refusal();

private:
    qint64 m_totalPixels;
    qint64 m_totalWork;
    qint64 m_pixels = 0;
    qint64 m_dataBytes = 0;
    qint64 m_work = 0;
};
