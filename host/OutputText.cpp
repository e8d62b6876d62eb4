/*
 * Makes text fit for output in two ways: wide text is repaired unit by unit before it is
 * converted, and raw bytes are tested against the rules of UTF-8, with those that fail written as
 * escapes. OneLine and MessageLine share the escape and the control test, but only MessageLine
 * tests the encoding.
 */
#include "host/OutputText.h"

#include <algorithm>
#include <cstdint>

namespace qshost
{
std::string ToOutputUtf8(std::wstring_view text)
{
    // Most text needs no repair: it is converted as it stands, without a cleaned copy.
    if (std::none_of(text.begin(), text.end(),
                     [](wchar_t unit) {
                         // Sound surrogate pairs match as well; they take the longer way below and
                         // are copied unchanged.
                         return uint32_t(unit) >= 0xD800 &&
                                (uint32_t(unit) <= 0xDFFF || uint32_t(unit) > 0x10FFFF);
                     }))
        return ToUtf8(text);
    std::wstring clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t c = uint32_t(text[i]);
        // D83D DE00 is kept as a pair, while D83D 0041 becomes FFFD and "A". The length test comes
        // before the look at the next unit.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && uint32_t(text[i + 1]) >= 0xDC00 &&
            uint32_t(text[i + 1]) <= 0xDFFF)
        {
            clean += text[i];
            clean += text[++i];
            continue;
        }
        clean += (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? wchar_t(0xFFFD) : text[i];
    }
    return ToUtf8(clean);
}

namespace
{
void AppendEscaped(std::string& out, unsigned char byte)
{
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

bool IsControl(unsigned char byte)
{
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}

// The length of the UTF-8 character at text[i], or 0 when the bytes there are none.
size_t Utf8Length(std::string_view text, size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The leading bits give the length: C3 shifted right by 5 is 6, so two bytes. The bounds test
    // below keeps the loop inside the text.
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    uint32_t code = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
    for (size_t k = 1; k < length; ++k)
    {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 AF decodes to 2F, which is below the 80 that two bytes must reach, so it is refused.
    if (code < kMinimum[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}
} // namespace

std::string OneLine(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
    {
        if (IsControl(static_cast<unsigned char>(c)))
            AppendEscaped(out, static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

std::string MessageLine(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();)
    {
        size_t length = Utf8Length(bytes, i);
        // Only the one byte is escaped and the scan resumes at the next, so E2 41 comes out as
        // \xE2 and "A".
        if (length == 0 || (length == 1 && IsControl(static_cast<unsigned char>(bytes[i]))))
        {
            AppendEscaped(out, static_cast<unsigned char>(bytes[i]));
            ++i;
            continue;
        }
        out.append(bytes.substr(i, length));
        i += length;
    }
    return out;
}
} // namespace qshost
