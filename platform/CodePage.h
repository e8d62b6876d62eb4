// UTF-16 and single-byte code pages, for archives written by other builds.
#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The character at units[i] of UTF-16 text: a high surrogate followed by a low one joins into one
// (and i moves on to the low one); a lone surrogate stands for itself.
template <class Unit> uint32_t JoinSurrogates(const Unit* units, size_t count, size_t& i)
{
    uint32_t c = uint32_t(units[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count)
    {
        uint32_t d = uint32_t(units[i + 1]);
        if (d >= 0xDC00 && d <= 0xDFFF)
        {
            ++i;
            return 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
        }
    }
    return c;
}

// A high surrogate followed by a low one joins into one character; lone surrogates stay as they are.
JK_PLATFORM_API std::wstring FromUtf16(const std::u16string& units);
// Windows-1252 (1252), ISO 8859-1 (28591) or UTF-8 (65001); other code pages read as 1252.
JK_PLATFORM_API std::wstring FromCodePage(const unsigned char* bytes, size_t count, unsigned codePage);
