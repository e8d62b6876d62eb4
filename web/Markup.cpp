// The element's markup: a fixed skeleton that the style sheet and the player script find their
// way through by class name, then one playlist line per track.
#include "core/QuillsiteExtension.h"

#include "core/PathFunctions.h"

#include "core/StyleValues.h"
#include "web/Icons.h"

#include <cwchar>

namespace
{
const wchar_t kSvgOpen[] = L"<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\">\r\n";

// Upper bound of the skeleton's own text, icon paths excluded.
constexpr int kSkeletonCapacity = 4096;
// Upper bound of one playlist line's text besides its title and two addresses.
constexpr int kTrackLineOverhead = 64;

void AppendIndent(CString& out, int spaces)
{
    for (int i = 0; i < spaces; ++i)
        out.AppendChar(L' ');
}

void AppendLine(CString& out, int spaces, const wchar_t* text)
{
    AppendIndent(out, spaces);
    out += text;
    out += L"\r\n";
}

// An icon: the svg line, its path and the closing line, each with its own indentation.
void AppendIcon(CString& out, int svgSpaces, int pathSpaces, int closeSpaces, const wchar_t* path)
{
    AppendIndent(out, svgSpaces);
    out += kSvgOpen;
    AppendIndent(out, pathSpaces);
    out += L"<path d=\"";
    out += path;
    out += L"\"/>\r\n";
    AppendLine(out, closeSpaces, L"</svg>");
}

// A folder or file name as a part of a link address. Percent-encoded are the characters that
// would change what the address asks for ("%" an escape, "#" a fragment, "?" a query), end the
// attribute ('"'), be dropped or read apart by the browser (controls, blank), or begin a character
// reference ("&", also where no ";" follows: the browser reads "&amp" as "&"); everything else stays
// as the author wrote it.
void AppendAddressPart(CString& out, const CString& part)
{
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    for (int i = 0; i < part.GetLength(); ++i)
    {
        const wchar_t c = part[i];
        const bool encode =
            c <= L' ' || c == 0x7F || c == L'%' || c == L'#' || c == L'?' || c == L'"' || c == L'&';
        if (encode)
        {
            out.AppendChar(L'%');
            out.AppendChar(kHex[(c >> 4) & 0xF]);
            out.AppendChar(kHex[c & 0xF]);
        }
        else
        {
            out.AppendChar(c);
        }
    }
}

// Room for the longest line a track can give: each address is its own text, or the shared prefix,
// a sub-folder (never longer than its publish-folder entry) and a file name out of the reference,
// each of whose characters may take three when encoded.
int TrackLinesCapacity(const CStringArray& tracks, const CStringArray& publishFolders, int sharedLength)
{
    long long longestSubFolder = 0;
    for (INT_PTR i = 0; i < publishFolders.GetSize(); ++i)
        if (publishFolders[i].GetLength() > longestSubFolder)
            longestSubFolder = publishFolders[i].GetLength();
    const long long perTrack = kTrackLineOverhead + 2 * (sharedLength + 3 * longestSubFolder + 1);
    long long total = 0;
    for (INT_PTR i = 0; i < tracks.GetSize(); ++i)
        total += perTrack + 3LL * tracks[i].GetLength();
    return total > 0x7FFFFFFFLL ? 0x7FFFFFFF : int(total);
}
} // namespace

CString CQuillsiteExtension::GetHtml(const wchar_t*)
{
    const CString shared = GetSharedFolder();

    // A local reference is addressed through the shared prefix and its type's sub-folder; a web
    // address, and the shared prefix, are kept as the author wrote them. The folder and file names
    // of a local file are encoded where the page could not reach the published file otherwise;
    // titles are the author's own markup and stay unescaped.
    auto appendAddress = [&](CString& out, const CString& reference)
    {
        if (IsRemoteUrl(reference))
        {
            out += reference;
            return;
        }
        out += shared;
        const CString subFolder = GetPublishSubFolder(reference);
        if (!subFolder.IsEmpty())
        {
            AppendAddressPart(out, subFolder);
            out += L'/';
        }
        AppendAddressPart(out, FileNameOf(reference));
    };

    const int icons =
        int(std::wcslen(kToggleIconPath) + std::wcslen(kPreviousIconPath) + std::wcslen(kPlayIconPath) +
            std::wcslen(kPauseIconPath) + std::wcslen(kNextIconPath));
    CString html;
    html.Preallocate(kSkeletonCapacity + icons +
                     TrackLinesCapacity(m_arrTracks, m_arrPublishFolders, shared.GetLength()));

    AppendLine(html, 3, L"<div id=\"$ID$\">");
    AppendLine(html, 6, L"<audio preload></audio>");
    AppendLine(html, 6, L"<div class=\"player\">");
    AppendLine(html, 9, L"<p class=\"title\"></p>");
    AppendLine(html, 9, L"<div class=\"controls\">");
    AppendLine(html, 12, L"<div class=\"toggle\" title=\"Toggle Playlist\">");
    AppendIcon(html, 18, 21, 15, kToggleIconPath);
    AppendLine(html, 12, L"</div>");
    AppendLine(html, 12, L"<div class=\"prev\">");
    AppendIcon(html, 15, 18, 15, kPreviousIconPath);
    AppendLine(html, 12, L"</div>");
    AppendLine(html, 12, L"<div class=\"play-pause\">");
    AppendLine(html, 15, L"<div class=\"play\">");
    AppendIcon(html, 18, 21, 18, kPlayIconPath);
    AppendLine(html, 15, L"</div>");
    AppendLine(html, 15, L"<div class=\"pause\">");
    AppendIcon(html, 18, 21, 18, kPauseIconPath);
    AppendLine(html, 15, L"</div>");
    AppendLine(html, 12, L"</div>");
    AppendLine(html, 12, L"<div class=\"next\">");
    AppendIcon(html, 15, 18, 15, kNextIconPath);
    AppendLine(html, 12, L"</div>");
    AppendLine(html, 12,
               L"<div class=\"seek\"><input type=\"range\" min=\"0\" max=\"100\" step=\".1\" value=\"0\" "
               L"class=\"range\"></div>");
    AppendLine(html, 12, L"<div class=\"current-time\">0:00:00</div>");
    AppendLine(html, 12, L"<div class=\"duration-time\">0:00:00</div>");
    AppendLine(html, 9, L"</div>");
    AppendLine(html, 6, L"</div>");
    AppendLine(html, 6, L"<div class=\"playlist\">");
    AppendLine(html, 9, L"<ol>");

    for (INT_PTR i = 0; i < m_arrTracks.GetSize(); ++i)
    {
        const CString& entry = m_arrTracks[i];
        AppendIndent(html, 12);
        html += L"<li><a href=\"";
        appendAddress(html, TrackEntry::Get(entry, TrackEntry::File));
        html += L"\" data-image=\"";
        appendAddress(html, TrackEntry::Get(entry, TrackEntry::Image));
        html += L"\">";
        html += TrackEntry::Get(entry, TrackEntry::Title);
        html += L"</a></li>\r\n";
    }

    AppendLine(html, 9, L"</ol>");
    AppendLine(html, 6, L"</div>");
    AppendLine(html, 3, L"</div>");
    return html;
}
