// A content hash for naming files by what they hold.
#pragma once

#include <cstddef>
#include <string>

namespace tags
{
// SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const unsigned char* data, size_t size);
} // namespace tags
