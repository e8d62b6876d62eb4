// Escaping of outside text for titles and addresses in the page.
#include "OutsideText.h"

#include <string>

CString HtmlEscaped(const wchar_t* text)
{
    std::wstring out;
    for (const wchar_t* p = text ? text : L""; *p; ++p)
    {
        switch (*p)
        {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&#39;";
            break;
        default:
            out += *p;
        }
    }
    return CString(out.c_str());
}

CString AttributeSafeAddress(const wchar_t* address)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::wstring out;
    for (const wchar_t* p = address ? address : L""; *p; ++p)
    {
        const wchar_t c = *p;
        // Blanks and controls: below U+0021, DEL and the C1 controls; the no-break space is a blank too.
        const bool encode = c <= L' ' || (c >= 0x7F && c <= 0xA0) || c == L'"' || c == L'<' || c == L'>';
        if (!encode)
        {
            out += c;
            continue;
        }
        for (unsigned char byte : ToUtf8(std::wstring_view(&c, 1)))
        {
            out += L'%';
            out += wchar_t(kHex[byte >> 4]);
            out += wchar_t(kHex[byte & 0xF]);
        }
    }
    return CString(out.c_str());
}
