// UTF-16 and single-byte code pages, for archives written by other builds.
#pragma once

#include "platform/Export.h"

#include <string>

// A high surrogate followed by a low one joins into one character; lone surrogates stay as they are.
JK_PLATFORM_API std::wstring FromUtf16(const std::u16string& units);
// Windows-1252 (1252), ISO 8859-1 (28591) or UTF-8 (65001); other code pages read as 1252.
JK_PLATFORM_API std::wstring FromCodePage(const unsigned char* bytes, size_t count, unsigned codePage);
