// M3U, M3U8, PLS and XSPF reading. Only what names tracks is read: #EXTINF titles, FileN and TitleN,
// XSPF's location, title, creator and image; other directives, keys and elements are ignored, as
// players do.
#include "host/Playlist.h"

#include "host/Errors.h"
#include "host/XspfReader.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cwctype>
#include <map>

namespace qshost
{
// Shrinks a half-open range from both ends. Text that is all white space ends with first equal to
// last and gives an empty string, which callers use as their test for a blank line.
std::wstring Trim(const std::wstring& text)
{
    size_t first = 0, last = text.size();
    while (first < last && std::iswspace(text[first]))
        ++first;
    while (last > first && std::iswspace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

namespace
{
// Decides how ParsePlaylist decodes the bytes, so one malformed sequence anywhere makes the whole
// file count as not UTF-8. Empty input and pure ASCII are valid.
bool IsValidUtf8(const std::vector<unsigned char>& bytes)
{
    size_t i = 0;
    while (i < bytes.size())
    {
        unsigned char c = bytes[i];
        // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start
        // one, such as a continuation byte. For C3 A9 the length is 2, and the loop below builds
        // (3 << 6) | 0x29 = 0xE9.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the file fails here, before the loop below could read
        // past the buffer.
        if (length == 0 || i + length > bytes.size())
            return false;
        unsigned code = length == 1 ? c : length == 2 ? (c & 0x1Fu) : length == 3 ? (c & 0x0Fu) : (c & 0x07u);
        for (size_t k = 1; k < length; ++k)
        {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (bytes[i + k] & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const unsigned kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// Gives the extension without its dot, with only ASCII letters lowered: "Mix.M3U8" gives "m3u8". A
// dot in a folder name does not count, so "a.b/list" gives an empty string.
std::string LowerExtension(const std::string& name)
{
    size_t separator = name.find_last_of("/\\");
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return {};
    std::string extension = name.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return extension;
}

// Splits at CR, LF or CRLF without keeping the line ends. Empty lines stay in the result, and even
// empty text gives one empty line; the parsers skip blank ones themselves.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (start <= text.size())
    {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
        {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CRLF is stepped over as one line end: in "a\r\nb" the break is at 1 and the next line
        // starts at 3.
        start = end + (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? 2 : 1);
    }
    return lines;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::towlower(text[i]) != std::towlower(prefix[i]))
            return false;
    return true;
}

std::vector<PlaylistEntry> ParseM3u(const std::vector<std::wstring>& lines)
{
    std::vector<PlaylistEntry> entries;
    // Holds the latest #EXTINF title until a location line takes it. Comments and other directives
    // in between leave it alone, and a second #EXTINF replaces it.
    std::wstring pendingTitle;
    for (const std::wstring& raw : lines)
    {
        std::wstring line = Trim(raw);
        if (line.empty())
            continue;
        if (line[0] == L'#')
        {
            // #EXTINF:seconds[ attributes],title -- the title belongs to the next location. Quoted
            // attribute values may hold commas of their own.
            if (StartsWithNoCase(line, L"#EXTINF:"))
            {
                size_t comma = std::wstring::npos;
                bool quoted = false;
                // Stops at the first comma outside quotes: in #EXTINF:12 logo="a,b",Song the comma
                // in "a,b" is passed over and the title is Song. With no such comma the title is
                // empty.
                for (size_t i = 0; i < line.size() && comma == std::wstring::npos; ++i)
                {
                    if (line[i] == L'"')
                        quoted = !quoted;
                    else if (line[i] == L',' && !quoted)
                        comma = i;
                }
                pendingTitle = comma == std::wstring::npos ? std::wstring() : Trim(line.substr(comma + 1));
            }
            continue;
        }
        PlaylistEntry entry;
        entry.location = CString(line.c_str());
        entry.title = CString(pendingTitle.c_str());
        entries.push_back(entry);
        // Cleared so that a following location without its own #EXTINF does not inherit this
        // title.
        pendingTitle.clear();
    }
    return entries;
}

// A FILE command naming the audio file and TRACK commands in it: no playlist of files.
bool IsCueSheet(const std::vector<std::wstring>& lines)
{
    bool file = false, track = false;
    for (const std::wstring& raw : lines)
    {
        std::wstring line = Trim(raw);
        file = file || StartsWithNoCase(line, L"FILE \"");
        // TRACK counts only after a FILE line has been seen. Lines are trimmed first because cue
        // sheets usually indent their TRACK commands.
        track = track || (file && StartsWithNoCase(line, L"TRACK "));
    }
    return file && track;
}

// FileN and TitleN of the [playlist] section, in the order of N.
std::vector<PlaylistEntry> ParsePls(const std::vector<std::wstring>& lines)
{
    // Keyed by the number, so File10 sorts after File2, and FileN and TitleN meet in one entry
    // whichever comes first. A repeated key overwrites the earlier value.
    std::map<unsigned, PlaylistEntry> byNumber;
    for (const std::wstring& raw : lines)
    {
        std::wstring line = Trim(raw);
        // Splits at the first "=", so a location with "=" in its query string stays whole.
        size_t equals = line.find(L'=');
        if (line.empty() || line[0] == L'[' || line[0] == L';' || equals == std::wstring::npos)
            continue;
        std::wstring key = Trim(line.substr(0, equals));
        std::wstring value = Trim(line.substr(equals + 1));
        bool isFile = StartsWithNoCase(key, L"File");
        bool isTitle = StartsWithNoCase(key, L"Title");
        if (!isFile && !isTitle)
            continue;
        std::wstring digits = key.substr(isFile ? 4 : 5);
        // Nine digits at most keep the number within 999999999, so stoul cannot throw and the cast
        // to unsigned loses nothing. Keys such as "FileName" fail the digit test.
        if (digits.empty() || digits.size() > 9 ||
            !std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
            continue;
        PlaylistEntry& entry = byNumber[unsigned(std::stoul(digits))];
        (isFile ? entry.location : entry.title) = CString(value.c_str());
    }
    std::vector<PlaylistEntry> entries;
    for (auto& [number, entry] : byNumber)
        if (!entry.location.IsEmpty())
            entries.push_back(entry);
    return entries;
}
} // namespace

std::vector<PlaylistEntry> ParsePlaylist(const std::vector<unsigned char>& bytes, const std::string& name)
{
    std::string extension = LowerExtension(name);
    // Checked before any decoding, for every format. It also keeps NUL out of the text, so the
    // parsers' c_str() conversions do not cut a line short.
    for (unsigned char c : bytes)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            throw BadInput("tracks import: " + name + " is not a playlist (not text)");
    bool utf8 = IsValidUtf8(bytes);
    if (extension == "m3u8" && !utf8)
        throw BadInput("tracks import: " + name + " is not UTF-8 text, as an .m3u8 playlist must be");
    std::wstring text = FromCodePage(bytes.data(), bytes.size(), utf8 ? 65001 : 1252);
    // A byte order mark left in place would hide the start of the first line from the prefix tests
    // below.
    if (!text.empty() && text[0] == L'\xFEFF')
        text.erase(0, 1);
    std::vector<std::wstring> lines = Lines(text);
    auto first =
        std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return !Trim(l).empty(); });
    std::wstring firstLine = first == lines.end() ? std::wstring() : Trim(*first);
    // Content is looked at only when the extension does not already name a form: an .m3u file that
    // starts with "<?xml" is still read as M3U.
    if (extension == "xspf" ||
        (extension != "m3u" && extension != "m3u8" && extension != "pls" &&
         (StartsWithNoCase(firstLine, L"<?xml") || StartsWithNoCase(firstLine, L"<playlist"))))
        return ParseXspf(text);
    // Unlike the test for XSPF, this one looks at the content whatever the extension, so a cue
    // sheet renamed to .m3u is refused too.
    if (extension == "cue" || IsCueSheet(lines))
        throw BadInput("tracks import: " + name +
                       " is a CUE sheet: it names tracks as times inside one audio file, which an entry "
                       "cannot play; add the audio file itself");
    bool pls = extension == "pls";
    if (!pls && extension != "m3u" && extension != "m3u8")
        pls = StartsWithNoCase(firstLine, L"[playlist]");
    return pls ? ParsePls(lines) : ParseM3u(lines);
}
} // namespace qshost
