/*
 * Implements searching, slicing, case mapping, trimming and formatting on a wide string, plus
 * conversion to and from UTF-8. Positions out of range are clipped or answered with an empty text
 * or -1, so slicing and searching do not throw for them. Case work goes character by character
 * through LowerCaseOf and UpperCaseOf, which do not depend on the process locale. Formatting runs
 * under a C locale scope, and the two UTF-8 directions work on their own without shared state.
 */
#include "CString.h"

#include "CLocale.h"
#include "CodePage.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <vector>

int CString::Compare(const wchar_t* text) const
{
    return m_text.compare(text ? text : L"");
}

// Lowers copies of both texts, so neither side changes; the order then follows the lowercase
// forms, which puts "_" (0x5F) before "A" (0x61 once lowered).
int CString::CompareNoCase(const wchar_t* text) const
{
    CString a(*this), b(text);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_text.substr(0, size_t(count)));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (size_t(count) >= m_text.size())
        return *this;
    return CString(m_text.substr(m_text.size() - size_t(count)));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    if (size_t(first) >= m_text.size())
        return CString();
    return CString(m_text.substr(size_t(first)));
}

CString CString::Mid(int first, int count) const
{
    // A negative start becomes 0 without shortening count: Mid(-2, 3) of "abcdef" is "abc".
    if (first < 0)
        first = 0;
    if (count <= 0 || size_t(first) >= m_text.size())
        return CString();
    return CString(m_text.substr(size_t(first), size_t(count)));
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || size_t(start) > m_text.size())
        return -1;
    size_t at = m_text.find(ch, size_t(start));
    return at == std::wstring::npos ? -1 : int(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    // A start equal to the length is still valid: an empty sub is then found there, so "abc" with
    // start 3 gives 3.
    if (!sub || start < 0 || size_t(start) > m_text.size())
        return -1;
    size_t at = m_text.find(sub, size_t(start));
    return at == std::wstring::npos ? -1 : int(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : int(at);
}

namespace
{
// Unicode's simple case mapping as the C library's "C.UTF-8" tables hold it, whatever locale the
// process has chosen (a Qt host sets the user's; Turkish and German would otherwise map
// differently, and the C locale not at all). Made on first use and kept for the process.
locale_t UnicodeCase()
{
    // If the locale is missing, newlocale returns null, and that result is kept too, so it is not
    // tried again.
    static locale_t tables = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return tables;
}
} // namespace

wchar_t LowerCaseOf(wchar_t c)
{
    // ASCII is settled by arithmetic, 'A' 0x41 + 32 = 'a' 0x61, and so works without the tables.
    if (c >= L'A' && c <= L'Z')
        return wchar_t(c + 32);
    if (c < 0x80)
        return c;
    // Without the tables (a C library that lacks them) letters outside ASCII keep their case.
    locale_t tables = UnicodeCase();
    return tables ? wchar_t(towlower_l(wint_t(c), tables)) : c;
}

wchar_t UpperCaseOf(wchar_t c)
{
    if (c >= L'a' && c <= L'z')
        return wchar_t(c - 32);
    if (c < 0x80)
        return c;
    locale_t tables = UnicodeCase();
    return tables ? wchar_t(towupper_l(wint_t(c), tables)) : c;
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    // Mapping is one character to one, so texts of different length cannot be equal.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerCaseOf(a[i]) != LowerCaseOf(b[i]))
            return false;
    return true;
}

CString& CString::MakeLower()
{
    for (auto& c : m_text)
        c = LowerCaseOf(c);
    return *this;
}

CString& CString::MakeUpper()
{
    for (auto& c : m_text)
        c = UpperCaseOf(c);
    return *this;
}

int CString::Replace(wchar_t from, wchar_t to)
{
    int n = 0;
    for (auto& c : m_text)
        if (c == from)
        {
            c = to;
            ++n;
        }
    return n;
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    if (!from || !*from)
        return 0;
    // Both views may point into m_text itself, which stays untouched until the swap at the end.
    std::wstring_view f(from);
    std::wstring_view t(to ? to : L"");
    std::wstring out;
    int n = 0;
    size_t pos = 0;
    for (;;)
    {
        size_t at = m_text.find(f, pos);
        if (at == std::wstring::npos)
            break;
        if (n == 0)
            out.reserve(m_text.size());
        out.append(m_text, pos, at - pos);
        out.append(t);
        // The search resumes behind the match and never looks at inserted text: "aaa" with "aa" to
        // "a" gives "aa" and a count of 1.
        pos = at + f.size();
        ++n;
    }
    if (n)
    {
        out.append(m_text, pos, std::wstring::npos);
        m_text.swap(out);
    }
    return n;
}

int CString::Remove(wchar_t ch)
{
    size_t before = m_text.size();
    std::erase(m_text, ch);
    return int(before - m_text.size());
}

// Space and the range 0x09 to 0x0D; a no-break space (0xA0) does not count.
static bool IsBlank(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_text.size() && IsBlank(m_text[i]))
        ++i;
    m_text.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_text.empty() && IsBlank(m_text.back()))
        m_text.pop_back();
    return *this;
}

CString& CString::TrimRight(wchar_t ch)
{
    while (!m_text.empty() && m_text.back() == ch)
        m_text.pop_back();
    return *this;
}

CString& CString::Trim()
{
    // Trimming the end first leaves fewer characters for TrimLeft to move down.
    TrimRight();
    return TrimLeft();
}

static std::wstring FormatV(const wchar_t* format, va_list args)
{
    CLocaleScope cLocale;
    std::vector<wchar_t> buf(256);
    for (;;)
    {
        va_list copy;
        // vswprintf uses up the list it is given, so each attempt needs a fresh copy of args.
        va_copy(copy, args);
        int n = std::vswprintf(buf.data(), buf.size(), format, copy);
        va_end(copy);
        if (n >= 0 && size_t(n) < buf.size())
            return std::wstring(buf.data(), size_t(n));
        // vswprintf gives no length on overflow; grow until it fits (bounded by memory).
        buf.resize(buf.size() * 4);
    }
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is complete before m_text is assigned, so an argument may point into this
    // string's own text.
    m_text = FormatV(format, args);
    va_end(args);
}

std::string ToUtf8(const wchar_t* text)
{
    return ToUtf8(std::wstring_view(text ? text : L""));
}

std::string ToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Pages and paths are mostly ASCII: a run of it is appended at once.
        if (uint32_t(text[i]) < 0x80)
        {
            size_t end = i + 1;
            // The cast makes a negative wchar_t a large value, so it does not pass for ASCII.
            while (end < text.size() && uint32_t(text[end]) < 0x80)
                ++end;
            size_t at = out.size();
            out.resize(at + (end - i));
            for (size_t k = i; k < end; ++k)
                out[at + (k - i)] = char(text[k]);
            i = end - 1;
            continue;
        }
        // A UTF-16 pair held as two units (text from elsewhere) is joined.
        uint32_t c = JoinSurrogates(text.data(), text.size(), i);
        if (c < 0x800)
        {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            // U+20AC becomes E2 82 AC: the top 4 bits give 2, the middle 6 give 0x02 and the low 6
            // give 0x2C.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
        else if (c < 0x110000)
        {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
        else
            out += "\xEF\xBF\xBD";
    }
    return out;
}

CString FromUtf8(std::string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size())
    {
        unsigned char b = static_cast<unsigned char>(s[i]);
        uint32_t c;
        size_t extra;
        if (b < 0x80)
        {
            c = b;
            extra = 0;
        }
        else if ((b & 0xE0) == 0xC0)
        {
            c = b & 0x1F;
            extra = 1;
        }
        else if ((b & 0xF0) == 0xE0)
        {
            c = b & 0x0F;
            extra = 2;
        }
        else if ((b & 0xF8) == 0xF0)
        {
            c = b & 0x07;
            extra = 3;
        }
        else
        {
            out += wchar_t(0xFFFD);
            ++i;
            continue;
        }
        // i + extra is the index of the sequence's last byte; when it lies past the end, one
        // U+FFFD stands for the remainder and decoding stops.
        if (extra && i + extra >= s.size())
        {
            out += wchar_t(0xFFFD);
            break;
        }
        bool ok = true;
        for (size_t k = 1; k <= extra; ++k)
        {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            // Each continuation byte adds 6 bits: E2 82 AC runs 0x2, 0x82, 0x20AC.
            c = (c << 6) | (t & 0x3F);
        }
        if (!ok)
        {
            out += wchar_t(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // itself: C3 41 gives U+FFFD and "A".
            ++i;
            continue;
        }
        out += wchar_t(c);
        i += extra + 1;
    }
    return CString(std::move(out));
}
