/*
 * Keeps one extractor for the whole program; with none set, extract succeeds with a null item,
 * which MovieLoad takes as nothing to import.
 */
#include "model/project/soundextraction.h"

namespace {
SoundExtraction::Extractor& installed()
{
    static SoundExtraction::Extractor extractor;
    return extractor;
}
}

void SoundExtraction::setExtractor(Extractor extractor)
{
    installed() = std::move(extractor);
}

Result<FolderItem> SoundExtraction::extract(const FolderItem& source)
{
    const Extractor& extractor = installed();
    return extractor ? extractor(source) : FolderItem();
}
