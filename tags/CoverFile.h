// Embedded covers as image files: one file per distinct picture, named by its content.
#pragma once

#include "tags/TagReader.h"

#include <string>

namespace tags
{
// The extension for a picture: from its MIME type, else from its first bytes when the type is missing
// or unknown; empty when it is no image format a browser shows.
std::string CoverExtension(const Picture& picture);
// The file name of a picture: its content hash (the first 32 hexadecimal digits of SHA-256), a dot and
// its extension; empty when CoverExtension is.
std::string CoverFileName(const Picture& picture);
struct WrittenCover
{
    std::string path;  // folder "/" file name; empty when the write failed
    std::string error; // names the path and the reason when it failed
};
// Writes the picture into folder (a native path; created when missing, its parent must exist) unless a
// file of that name is there already, through a temporary file renamed into place. The picture must
// have a file name (CoverFileName not empty). Reports failure instead of throwing: the editor's callers
// catch nothing.
WrittenCover WriteCover(const Picture& picture, const std::string& folder);
// The same under a name already worked out with CoverFileName, so that the picture is not hashed again.
WrittenCover WriteCover(const Picture& picture, const std::string& folder, const std::string& name);
} // namespace tags
