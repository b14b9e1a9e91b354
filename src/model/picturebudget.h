#pragma once

#include <QString>
#include <QtGlobal>

// What the pictures read by one open may take once decoded, in pixels: a
// fixed allowance of one largest picture, and more for each byte of picture
// data read, so that a small file never unfolds into a large memory.
class PictureBudget {
public:
    // Whether a picture of `pixels` pixels from `dataBytes` bytes still fits.
    bool allows(qint64 pixels, qint64 dataBytes) const;
    // Counts a decoded picture.
    void spend(qint64 pixels, qint64 dataBytes);

    static QString refusal();

private:
    qint64 m_pixels = 0;
    qint64 m_dataBytes = 0;
};
