#pragma once

#include "framework/files/folderitem.h"

#include <functional>

// Takes the sound track of a movie or audio file into a temporary QuickTime
// movie file. A seam: the model sits below the media library, which registers
// the extraction at start-up; until then nothing is extracted.
class SoundExtraction {
public:
    // Returns the temporary movie file, which the caller deletes, or none
    // after the author has been told why not.
    using Extractor = std::function<FolderItem(const FolderItem& source)>;

    static void setExtractor(Extractor extractor);
    static FolderItem extract(const FolderItem& source);
};
