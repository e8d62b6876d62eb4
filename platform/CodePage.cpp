/*
 * Turns UTF-16 units, single-byte text or UTF-8 bytes into wide text. UTF-8 input is passed on to
 * FromUtf8; the single-byte pages map each byte to exactly one character.
 */
#include "CodePage.h"

#include "CString.h"

std::wstring FromUtf16(const std::u16string& units)
{
    std::wstring out;
    out.reserve(units.size());
    // JoinSurrogates moves i on within a joined pair, so D83D DE00 yields one character, U+1F600.
    for (size_t i = 0; i < units.size(); ++i)
        out += wchar_t(JoinSurrogates(units.data(), units.size(), i));
    return out;
}

// Windows-1252 from 0x80 to 0x9F; the five unassigned bytes map to the control character of the
// same value, as the platform's conversion does.
static const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                         0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                         0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::wstring FromCodePage(const unsigned char* bytes, size_t count, unsigned codePage)
{
    if (codePage == 65001)
        return FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes), count)).str();
    std::wstring out(count, L'\0');
    for (size_t i = 0; i < count; ++i)
    {
        unsigned char b = bytes[i];
        // For 1252, byte 0x93 takes table entry 0x13, U+201C; with 28591 it stays U+0093.
        out[i] = (codePage != 28591 && b >= 0x80 && b <= 0x9F) ? wchar_t(kCp1252High[b - 0x80]) : wchar_t(b);
    }
    return out;
}
