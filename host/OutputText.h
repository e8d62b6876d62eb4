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

// A line of output made of text that may hold anything (names from the file system, a project's
// entries): line breaks and the other control characters but tab written as \xHH, so that the text
// stays on its one line. text must be UTF-8.
std::string OneLine(std::string_view text);

// A message line from bytes that may not be UTF-8 (a file name is any bytes): every byte that is not
// part of a UTF-8 character, and every control character but tab, written as \xHH, so that the line
// is valid UTF-8 and one line.
std::string MessageLine(std::string_view bytes);
} // namespace qshost
