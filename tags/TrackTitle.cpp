// The title rule of entries made from tags.
#include "tags/TrackTitle.h"

#include "platform/OutsideText.h"

#include <string>

namespace tags
{
CString FileTitle(const wchar_t* path)
{
    std::wstring name(path ? path : L"");
    // Paths here are this system's: a backslash belongs to the file name.
    size_t separator = name.rfind(L'/');
    if (separator != std::wstring::npos)
        name.erase(0, separator + 1);
    // A leading dot names a hidden file, not an extension.
    size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return CString(name.c_str());
}

CString EntryTitle(const CString& title, const CString& artist, const wchar_t* path)
{
    // Tags and file names are outside text: the author's markup is only what the author types.
    if (!title.IsEmpty() && !artist.IsEmpty())
        return HtmlEscaped(title + L" - " + artist);
    if (!title.IsEmpty())
        return HtmlEscaped(title);
    // Tracks of one artist without titles stay apart by their file names.
    if (!artist.IsEmpty())
        return HtmlEscaped(FileTitle(path) + L" - " + artist);
    return HtmlEscaped(FileTitle(path));
}
} // namespace tags
