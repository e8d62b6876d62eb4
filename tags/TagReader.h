// What an audio file's tags say about it: title, artist, disc and track number, and its cover.
// TagLib does the reading; this is the one place that knows its types.
#pragma once

#include "platform/CString.h"

#include <string>
#include <vector>

namespace tags
{
// A picture embedded in a file, as stored there.
struct Picture
{
    std::string mimeType; // as the tag gives it, possibly empty or wrong
    std::vector<unsigned char> data;
};

struct TrackTags
{
    enum class Status
    {
        Audio,      // an audio file in a format TagLib reads; the fields below are filled
        NotAudio,   // readable, but no audio format TagLib knows
        Unreadable, // missing, a folder, or not permitted
    };
    Status status = Status::Unreadable;
    CString title;      // trimmed; empty when the file has none
    CString artist;     // trimmed, several artists joined with ", "; empty when the file has none
    unsigned disc = 0;  // 0 when not tagged
    unsigned track = 0; // 0 when not tagged
    std::string
        unplayable; // why browsers do not play it ("AIFF: browsers do not play it"); empty when they do
    bool hasCover = false;
    Picture cover; // the front cover, else the first picture; only when hasCover
};

// Reads the tags of a local file, named by its own bytes (a backslash is part of a file name).
TrackTags ReadTrackTags(const wchar_t* path);
// The same for bytes in memory; the format is found from the content.
TrackTags ReadTrackTagsFromMemory(const unsigned char* data, size_t size);
} // namespace tags
