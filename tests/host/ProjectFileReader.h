// Reads a qshost project file by its documented layout, independently of qshost's own code.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace jktest
{
// Parses a whole project file held in memory: an eight-byte signature, version 1 and an element
// count, then for each element its id, four rectangle sides, breakpoint, block length and block.
// ReadProjectFile builds one StoredElement per record and sets ok only when the last record ends
// exactly at the last byte.
struct StoredElement
{
    int32_t id = 0;
    int32_t rect[4] = {0, 0, 0, 0};
    int32_t breakpoint = 0;
    std::string block;
};

// Empty when the bytes do not follow the layout.
inline std::vector<StoredElement> ReadProjectFile(const std::string& bytes, bool& ok)
{
    ok = false;
    std::vector<StoredElement> elements;
    size_t at = 0;
    auto u32 = [&](uint32_t& v)
    {
        // at never passes the size, so this subtraction cannot wrap.
        if (bytes.size() - at < 4)
            return false;
        v = 0;
        // Lowest byte first: 00 01 00 00 reads as 256.
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
        at += 4;
        return true;
    };
    if (bytes.size() < 8 || bytes.compare(0, 8, std::string("QSHPROJ\x1A", 8)) != 0)
        return elements;
    at = 8;
    uint32_t version = 0, count = 0;
    if (!u32(version) || version != 1 || !u32(count))
        return elements;
    for (uint32_t i = 0; i < count; ++i)
    {
        StoredElement e;
        uint32_t v = 0, length = 0;
        if (!u32(v))
            return {};
        e.id = int32_t(v);
        for (int32_t& side : e.rect)
        {
            if (!u32(v))
                return {};
            side = int32_t(v);
        }
        if (!u32(v) || !u32(length) || bytes.size() - at < length)
            return {};
        e.breakpoint = int32_t(v);
        e.block = bytes.substr(at, length);
        at += length;
        elements.push_back(e);
    }
    // Bytes left over leave ok false, though the elements are still returned.
    ok = at == bytes.size();
    return elements;
}
} // namespace jktest
