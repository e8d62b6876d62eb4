// A track's title and image filled from its audio file's tags, for the Track dialog and the Tracks page.
#pragma once

#include "platform/CString.h"

// Fills title when it is empty ("TITLE - ARTIST", else whichever exists, else the file name; a title
// from tags that holds "|" gives way to the file name; HTML-escaped, as text from outside is never the
// author's markup) and image when it is empty and the file embeds a
// cover, which is written once into the folder "covers" inside the file's own folder. A field with text
// is never replaced. A file that is not audio, or a cover that cannot be written, leaves the fields as
// they are; nothing is reported.
void FillTrackFromTags(const CString& file, CString& title, CString& image);
