#pragma once

// The build dialog's choices for the picture files of a game: whether card
// pictures and the pictures of unscrambled sprites may become JPEG files, and
// the JPEG quality as the dialog's row tag (512 good, 768 high, 1023 very
// high, 1024 nearly lossless).
struct PictureExportSettings
{
    bool UseJPEG = true;
    int JPEGQuality = 1023;
};
