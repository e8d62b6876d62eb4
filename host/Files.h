// Whole-file reads, and writes that never leave a half-written file behind.
#pragma once

#include <string>
#include <vector>

namespace qshost
{
// The file's bytes, read in one read of its size; BadInput naming what the file is for when it cannot
// be read or is not a regular file (a FIFO is refused at once, never waited on).
std::vector<unsigned char> ReadWholeFile(const std::string& path, const std::string& what);

// Writes a temporary file beside path and renames it over path, so that a failed or interrupted write
// keeps the previous file intact. Failure when anything goes wrong; the temporary file is removed.
void WriteFileReplacing(const std::string& path, const void* data, size_t size);
inline void WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    WriteFileReplacing(path, bytes.data(), bytes.size());
}
// The same for a file that is kept rather than made: an existing file's permissions (and, where this
// user may, its owner) carry over to the new one. Callers give the real path, links resolved.
void WriteFileKeeping(const std::string& path, const void* data, size_t size);
// The same for a file that must not exist yet: BadInput when something took the name meanwhile.
void WriteFileNew(const std::string& path, const void* data, size_t size);
// Removes the temporary copies that interrupted writes of path left beside it; returns how many. Only
// safe while no other write of path can be under way (for a project: under its lock).
int RemoveTemporaryCopies(const std::string& path);
} // namespace qshost

namespace qshost
{
// BadInput unless path can name a file to write: its folder exists and it is not itself a folder.
void CheckOutputPath(const std::string& path, const std::string& what);
} // namespace qshost
