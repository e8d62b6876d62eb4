// Playlist files as other players write them: M3U and M3U8 (with #EXTINF titles), PLS and XSPF.
#pragma once

#include "platform/CString.h"

#include <string>
#include <vector>

namespace qshost
{
struct PlaylistEntry
{
    CString location; // as written: a path (absolute or relative) or an address
    CString title;    // from #EXTINF, TitleN or XSPF's title; empty when the playlist gives none
    CString creator;  // XSPF's creator (the artist); empty otherwise
    CString image;    // XSPF's image: a path or an address, as written; empty otherwise
    bool uri = false; // XSPF: location and image are URIs, relative ones percent-encoded
};

// text without the white space at its ends.
std::wstring Trim(const std::wstring& text);

// The entries of a playlist's bytes, in playing order. name (the playlist's file name) selects the
// form: ".pls" is PLS, ".xspf" XSPF, anything else M3U unless its first line is "[playlist]" (PLS) or
// it begins with "<?xml" or "<playlist" (XSPF). A CUE sheet (".cue", or FILE and TRACK commands) is
// refused with BadInput saying why. ".m3u8" must be UTF-8;
// other playlists are read as UTF-8 when they are valid UTF-8, else as Windows-1252. BadInput when the
// bytes are not text (control characters other than tab and line ends, or bad UTF-8 in M3U8); an empty
// result is the caller's to judge.
std::vector<PlaylistEntry> ParsePlaylist(const std::vector<unsigned char>& bytes, const std::string& name);
} // namespace qshost
