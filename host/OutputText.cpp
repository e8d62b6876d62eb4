#include "host/OutputText.h"

namespace qshost
{
std::string ToOutputUtf8(std::wstring_view text)
{
    std::wstring clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        uint32_t c = uint32_t(text[i]);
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
} // namespace qshost
