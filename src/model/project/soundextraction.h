#pragma once

#include "framework/core/result.h"
#include "framework/files/folderitem.h"

#include <functional>

// Takes the sound track of a movie or audio file into a temporary QuickTime
// movie file. A seam: the model sits below the media library, which registers
// the extraction at start-up; until then nothing is extracted.
class SoundExtraction {
public:
    // Returns the temporary movie file, which the caller deletes; a null one
    // when the author chose none; or why none could be had, for the caller
    // to tell.
    using Extractor = std::function<Result<FolderItem>(const FolderItem& source)>;

    static void setExtractor(Extractor extractor);
    static Result<FolderItem> extract(const FolderItem& source);
};
