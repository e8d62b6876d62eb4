// Covers kept beside the music: the picture file of an album's folder ("folder.jpg", "Cover.png").
#pragma once

#include "tags/TagReader.h"

#include <string>

namespace tags
{
// The native path of folder's cover picture, empty when it has none: a regular file named cover,
// folder, front or albumart (in that order of preference, any case) with the extension .jpg, .jpeg,
// .png or .webp (in that order, any case). folder is a native path.
std::string FolderCoverPath(const std::string& folder);
// Reads a picture file whole into picture (no MIME type: CoverExtension finds the format from the
// content); false when it cannot be
// read or is larger than maxBytes.
bool ReadPictureFile(const std::string& path, Picture& picture, size_t maxBytes = size_t(64) << 20);
} // namespace tags
