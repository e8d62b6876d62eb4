// Text as qshost writes and prints it: always valid UTF-8.
#pragma once

#include "platform/CString.h"

#include <string>
#include <string_view>

namespace qshost
{
// The UTF-8 of text, with every unit that stands for no character (a lone UTF-16 surrogate, a value past
// U+10FFFF) written as U+FFFD. A surrogate pair held as two units is joined. Only the output changes:
// the element's own text, and so its stored block, keeps the units as they were.
std::string ToOutputUtf8(std::wstring_view text);
inline std::string ToOutputUtf8(const CString& text)
{
    return ToOutputUtf8(std::wstring_view(text.GetString(), size_t(text.GetLength())));
}
} // namespace qshost
