// XSPF playlists: the XML form many players export.
#pragma once

#include "host/Playlist.h"

#include <string>
#include <vector>

namespace qshost
{
// The tracks of an XSPF document in order: each track element's first location, title, creator and
// image (entities and CDATA decoded, white space around them trimmed); tracks without a location are
// left out. Namespace prefixes are ignored; no DTD or entity of the document is expanded. Malformed
// XML ends the reading at the fault with what was read before it, as players do.
std::vector<PlaylistEntry> ParseXspf(const std::wstring& text);
} // namespace qshost
