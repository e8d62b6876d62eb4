// A track's title and image filled from its audio file's tags, for the Track dialog and the Tracks page.
#pragma once

#include "platform/CString.h"

// Fills title when it is empty (tags::EntryTitle, HTML-escaped, as text from outside is never the
// author's markup; a title from tags that holds "|" gives way to the file name) and image when it is
// empty: an embedded cover is written once into the folder "covers" inside the file's own folder; a file
// without one takes its folder's picture (tags::FolderCoverPath) as it is. A field with text is never
// replaced. A file that is not audio, or a cover that cannot be written, leaves the fields as they are;
// nothing is reported.
void FillTrackFromTags(const CString& file, CString& title, CString& image);
