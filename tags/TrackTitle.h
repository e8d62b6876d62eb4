// The title text of a playlist entry made from a file's tags.
#pragma once

#include "platform/CString.h"

namespace tags
{
// "TITLE - ARTIST" when both exist, else TITLE, else "FILE NAME - ARTIST", else FILE NAME: the file name
// of path without its extension (path may use "/" or "\" as separator).
CString EntryTitle(const CString& title, const CString& artist, const wchar_t* path);
// The last part of path without its extension: "a/b/Song.mp3" gives "Song", ".mp3" stays ".mp3".
CString FileTitle(const wchar_t* path);
} // namespace tags
