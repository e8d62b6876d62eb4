// Playlist files as other players write them: M3U and M3U8 (with #EXTINF titles) and PLS.
#pragma once

#include "platform/CString.h"

#include <string>
#include <vector>

namespace qshost
{
struct PlaylistEntry
{
    CString location; // as written: a path (absolute or relative) or an address
    CString title;    // from #EXTINF or TitleN; empty when the playlist gives none
};

// The entries of a playlist's bytes, in playing order. name (the playlist's file name) selects the
// form: ".pls" is PLS, anything else M3U unless its first line is "[playlist]". ".m3u8" must be UTF-8;
// other playlists are read as UTF-8 when they are valid UTF-8, else as Windows-1252. BadInput when the
// bytes are not text (control characters other than tab and line ends, or bad UTF-8 in M3U8); an empty
// result is the caller's to judge.
std::vector<PlaylistEntry> ParsePlaylist(const std::vector<unsigned char>& bytes, const std::string& name);
} // namespace qshost
