/*
 * Finds one field by hopping over separators from the start of the text, and reads a leading
 * decimal integer without failing on overflow.
 */
#include "ExtractSubString.h"

#include <cwchar>

BOOL AfxExtractSubString(CString& field, const wchar_t* fullText, int index, wchar_t separator)
{
    field.Empty();
    if (!fullText || index < 0)
        return FALSE;
    const wchar_t* p = fullText;
    // For index 2 in "a,b,c" two commas are skipped, leaving p at "c".
    for (int n = 0; n < index; ++n)
    {
        p = std::wcschr(p, separator);
        if (!p)
            return FALSE;
        ++p;
    }
    const wchar_t* end = std::wcschr(p, separator);
    field = end ? CString(p, int(end - p)) : CString(p);
    return TRUE;
}

int ParseLeadingInt(const wchar_t* text)
{
    if (!text)
        return 0;
    const wchar_t* p = text;
    while (*p == L' ' || (*p >= L'\t' && *p <= L'\r'))
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    // Unsigned because signed overflow is undefined: "4294967297" wraps to 1.
    uint32_t value = 0;
    while (*p >= L'0' && *p <= L'9')
        value = value * 10u + uint32_t(*p++ - L'0');
    return int(negative ? 0u - value : value);
}
