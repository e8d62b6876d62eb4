// A small XML scanner for XSPF: tags, text, CDATA and the five named and numeric character references;
// enough for the elements a playlist names its tracks with. Comments, processing instructions and
// declarations are passed over unread, so a document's own entities never expand.
#include "host/XspfReader.h"

#include <cwctype>

namespace qshost
{
namespace
{
// The name of a tag without its namespace prefix, in lower case.
std::wstring LocalName(const std::wstring& name)
{
    size_t colon = name.find(L':');
    std::wstring local = colon == std::wstring::npos ? name : name.substr(colon + 1);
    for (wchar_t& c : local)
        c = wchar_t(std::towlower(c));
    return local;
}

void AppendCodePoint(std::wstring& out, unsigned long code)
{
    bool valid = code != 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    out += valid ? wchar_t(code) : L'\xFFFD';
}

// Text with its character references decoded; an unknown or broken one stays as written.
std::wstring Decoded(const std::wstring& text)
{
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        size_t semicolon = text[i] == L'&' ? text.find(L';', i) : std::wstring::npos;
        if (semicolon == std::wstring::npos || semicolon - i > 10)
        {
            out += text[i];
            continue;
        }
        std::wstring name = text.substr(i + 1, semicolon - i - 1);
        static const struct
        {
            const wchar_t* name;
            wchar_t value;
        } kNamed[] = {{L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}};
        bool done = false;
        for (const auto& named : kNamed)
            if (name == named.name)
            {
                out += named.value;
                done = true;
            }
        if (!done && name.size() > 1 && name[0] == L'#')
        {
            bool hex = name[1] == L'x' || name[1] == L'X';
            std::wstring digits = name.substr(hex ? 2 : 1);
            unsigned long code = 0;
            bool ok = !digits.empty();
            for (wchar_t c : digits)
            {
                int digit = c >= L'0' && c <= L'9'          ? int(c - L'0')
                            : hex && c >= L'a' && c <= L'f' ? int(c - L'a' + 10)
                            : hex && c >= L'A' && c <= L'F' ? int(c - L'A' + 10)
                                                            : -1;
                if (digit < 0)
                    ok = false;
                else if (code <= 0x10FFFF)
                    code = code * (hex ? 16 : 10) + unsigned(digit);
            }
            if (ok)
            {
                AppendCodePoint(out, code);
                done = true;
            }
        }
        if (done)
            i = semicolon;
        else
            out += text[i];
    }
    return out;
}
} // namespace

std::vector<PlaylistEntry> ParseXspf(const std::wstring& text)
{
    std::vector<PlaylistEntry> entries;
    PlaylistEntry current;
    bool inTrack = false;
    int depthInTrack = 0; // elements open inside the track element
    std::wstring field;   // the track's child element being read ("location", ...), else empty
    std::wstring value;   // its text so far
    bool haveLocation = false;
    size_t i = 0;
    auto finishField = [&]()
    {
        std::wstring trimmed = Trim(value);
        if (field == L"location" && !haveLocation && !trimmed.empty())
        {
            current.location = CString(trimmed.c_str());
            haveLocation = true;
        }
        else if (field == L"title" && current.title.IsEmpty())
            current.title = CString(trimmed.c_str());
        else if (field == L"creator" && current.creator.IsEmpty())
            current.creator = CString(trimmed.c_str());
        else if (field == L"image" && current.image.IsEmpty())
            current.image = CString(trimmed.c_str());
        field.clear();
        value.clear();
    };
    while (i < text.size())
    {
        size_t open = text.find(L'<', i);
        if (!field.empty())
            value += Decoded(text.substr(i, (open == std::wstring::npos ? text.size() : open) - i));
        if (open == std::wstring::npos)
            break;
        if (text.compare(open, 9, L"<![CDATA[") == 0)
        {
            size_t close = text.find(L"]]>", open + 9);
            if (close == std::wstring::npos)
                break;
            if (!field.empty())
                value += text.substr(open + 9, close - open - 9);
            i = close + 3;
            continue;
        }
        if (text.compare(open, 4, L"<!--") == 0)
        {
            size_t close = text.find(L"-->", open + 4);
            if (close == std::wstring::npos)
                break;
            i = close + 3;
            continue;
        }
        // The end of the tag, past quoted attribute values that may hold ">".
        size_t close = open + 1;
        wchar_t quote = 0;
        for (; close < text.size(); ++close)
        {
            wchar_t c = text[close];
            if (quote)
                quote = c == quote ? 0 : quote;
            else if (c == L'"' || c == L'\'')
                quote = c;
            else if (c == L'>')
                break;
        }
        if (close >= text.size())
            break;
        std::wstring tag = text.substr(open + 1, close - open - 1);
        i = close + 1;
        if (tag.empty() || tag[0] == L'?' || tag[0] == L'!')
            continue;
        bool end = tag[0] == L'/';
        bool empty = !end && tag.back() == L'/';
        std::wstring body = end ? tag.substr(1) : empty ? tag.substr(0, tag.size() - 1) : tag;
        size_t nameEnd = 0;
        while (nameEnd < body.size() && !std::iswspace(body[nameEnd]))
            ++nameEnd;
        std::wstring name = LocalName(body.substr(0, nameEnd));
        if (!inTrack)
        {
            if (name == L"track" && !end && !empty)
            {
                inTrack = true;
                depthInTrack = 0;
                current = PlaylistEntry{};
                current.uri = true;
                haveLocation = false;
            }
            continue;
        }
        if (end)
        {
            if (depthInTrack == 0)
            {
                // The track's own end tag; a stray one of another name changes nothing.
                if (name != L"track")
                    continue;
                if (haveLocation)
                    entries.push_back(current);
                inTrack = false;
                continue;
            }
            if (--depthInTrack == 0 && !field.empty())
                finishField();
            continue;
        }
        if (empty)
            continue;
        // Only the track's own children name it; those of an extension element do not.
        if (depthInTrack++ == 0)
        {
            field = name;
            value.clear();
        }
    }
    return entries;
}
} // namespace qshost
