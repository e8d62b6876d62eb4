// Text value of the platform: wide characters, copied by value, empty is never a failure.
#pragma once

#include "platform/Export.h"

#include "WinTypes.h"

#include <string>
#include <string_view>

// Wraps one std::wstring; null pointers passed as text count as empty in the constructors,
// assignment, joining and comparison. Text handed over as a CString keeps embedded null
// characters, while text handed over as a plain pointer without a length ends at the first one.
class JK_PLATFORM_API CString
{
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    // Copies exactly length characters, nulls included, so text need not be terminated. A negative
    // length or a null text gives an empty string.
    CString(const wchar_t* text, int length) : m_text(text, text ? size_t(length < 0 ? 0 : length) : 0) {}
    CString(wchar_t ch, int repeat = 1) : m_text(size_t(repeat < 0 ? 0 : repeat), ch) {}
    CString(std::wstring_view text) : m_text(text) {}
    // Takes over the buffer of a temporary; the slicing methods return their substrings this way
    // without a second copy.
    CString(std::wstring&& text) : m_text(std::move(text)) {}

    int GetLength() const { return int(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // No range check here or in SetAt and operator[]: index must lie from 0 to GetLength() - 1.
    wchar_t GetAt(int index) const { return m_text[size_t(index)]; }
    void SetAt(int index, wchar_t ch) { m_text[size_t(index)] = ch; }
    wchar_t operator[](int index) const { return m_text[size_t(index)]; }
    // Lets a CString go wherever a wide C string is expected. The pointer lasts until the text is
    // next changed or destroyed.
    operator const wchar_t*() const { return m_text.c_str(); }
    const wchar_t* GetString() const { return m_text.c_str(); }

    // Reserves room so that building a long text appends without reallocating.
    void Preallocate(int length) { m_text.reserve(size_t(length < 0 ? 0 : length)); }

    CString& operator=(const wchar_t* text)
    {
        m_text.assign(text ? text : L"");
        return *this;
    }
    CString& operator=(wchar_t ch)
    {
        m_text.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& text)
    {
        m_text += text.m_text;
        return *this;
    }
    CString& operator+=(const wchar_t* text)
    {
        if (text)
            m_text += text;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_text += ch;
        return *this;
    }
    // Unlike in the constructor, the length is used as given, so it must not be negative and text
    // must hold that many characters.
    void Append(const wchar_t* text, int length) { m_text.append(text, size_t(length)); }
    void AppendChar(wchar_t ch) { m_text += ch; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_text + (b ? b : L"")); }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.m_text); }
    friend CString operator+(const CString& a, wchar_t b) { return CString(a.m_text + b); }
    friend CString operator+(wchar_t a, const CString& b) { return CString(a + b.m_text); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    // Compares with the whole stored text, so a string holding "a", a null and "b" differs from
    // L"a".
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_text == (b ? b : L""); }
    friend bool operator==(const wchar_t* a, const CString& b) { return b == a; }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
    // Orders by character value, not by language: "Z" (0x5A) comes before "a" (0x61).
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    // Negative, zero or positive; only the sign carries meaning.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;

    CString& MakeLower();
    CString& MakeUpper();
    // The Replace and Remove methods change the text in place and return how many replacements or
    // removals were made.
    int Replace(wchar_t from, wchar_t to);
    int Replace(const wchar_t* from, const wchar_t* to);
    int Remove(wchar_t ch);
    CString& TrimLeft();
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& Trim();

    // printf-style formatting with wide format text; numbers always use "." whatever the locale.
    void Format(const wchar_t* format, ...);

    const std::wstring& str() const { return m_text; }
    // Gives direct write access; pointers from GetString may become invalid through it.
    std::wstring& str() { return m_text; }

private:
    std::wstring m_text;
};

// Conversions used where text leaves or enters the program.
// Case mapping and comparison without regard to case, the same in every process locale: ASCII
// letters by themselves, other letters by Unicode's simple case mapping. CString's MakeLower,
// MakeUpper and CompareNoCase use these.
JK_PLATFORM_API wchar_t LowerCaseOf(wchar_t c);
JK_PLATFORM_API wchar_t UpperCaseOf(wchar_t c);
JK_PLATFORM_API bool EqualNoCase(std::wstring_view a, std::wstring_view b);

JK_PLATFORM_API std::string ToUtf8(const wchar_t* text);
JK_PLATFORM_API std::string ToUtf8(std::wstring_view text);
JK_PLATFORM_API CString FromUtf8(std::string_view utf8);
