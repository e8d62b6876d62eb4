// Whole-file reads, and writes that never leave a half-written file behind.
#pragma once

#include <string>
#include <vector>

namespace qshost
{
// The file's bytes; BadInput naming what the file is for when it cannot be read.
std::vector<unsigned char> ReadWholeFile(const std::string& path, const std::string& what);

// Writes a temporary file beside path and renames it over path, so that a failed or interrupted write
// keeps the previous file intact. Failure when anything goes wrong; the temporary file is removed.
void WriteFileReplacing(const std::string& path, const void* data, size_t size);
inline void WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    WriteFileReplacing(path, bytes.data(), bytes.size());
}
} // namespace qshost

namespace qshost
{
// BadInput unless path can name a file to write: its folder exists and it is not itself a folder.
void CheckOutputPath(const std::string& path, const std::string& what);
} // namespace qshost
