// Feeds arbitrary bytes to the tags reader as if they were an audio file: a damaged tag must neither
// crash nor read out of bounds, and a picture found in it must get a name.
#include "tags/CoverFile.h"
#include "tags/TagReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tags::TrackTags tags = tags::ReadTrackTagsFromMemory(data, size);
    if (tags.hasCover)
        (void)tags::CoverFileName(tags.cover);
    (void)tags.title.GetLength();
    return 0;
}
