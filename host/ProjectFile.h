// The host's own project file: a small container around the blocks that the elements write.
//
// Layout, all numbers little-endian:
//   offset 0   8 bytes   magic: the bytes 'Q' 'S' 'H' 'P' 'R' 'O' 'J' 0x1A
//   offset 8   uint32    format version, 1
//   offset 12  uint32    element count
//   then per element, in index order:
//              int32     identifier number, as given with SetID
//              int32 x4  rectangle left, top, right, bottom, as given with Move
//              int32     current breakpoint, -1 when none was loaded
//              uint32    block length in bytes
//              bytes     the element's block exactly as Serialize stored it
//   nothing after the last element.
// A file that differs from this in any way (magic, version, a count or length running past the end,
// bytes after the last element) is refused as damaged or foreign.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <vector>

namespace qshost
{
struct ElementRecord
{
    int id = 0;
    RECT rect{0, 0, 0, 0};
    int breakpoint = -1;
    std::vector<unsigned char> block;
};

// The most elements a project holds: new, add and import stop there, and opening refuses more.
constexpr uint32_t kMaxProjectElements = 10000;

// Parses a project file's bytes; BadInput naming the file and the damage, or a count above
// kMaxProjectElements.
std::vector<ElementRecord> ParseProject(const std::vector<unsigned char>& bytes, const std::string& path);
std::vector<unsigned char> FormatProject(const std::vector<ElementRecord>& elements);
} // namespace qshost
