// The title text of a playlist entry made from a file's tags.
#pragma once

#include "platform/CString.h"

namespace tags
{
// The entry's title, as the markup it is: "TITLE - ARTIST" when both exist, else TITLE, else
// "FILE NAME - ARTIST", else FILE NAME (FileTitle(path)), HTML-escaped, so that the page shows exactly
// that text and none of it is markup.
CString EntryTitle(const CString& title, const CString& artist, const wchar_t* path);
// The last part of path without its extension, as plain text: "a/b/Song.mp3" gives "Song", ".mp3"
// stays ".mp3" ("/" separates: a backslash is part of a name here). A title made of it must be
// HTML-escaped.
CString FileTitle(const wchar_t* path);
} // namespace tags
