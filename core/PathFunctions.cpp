#include "core/PathFunctions.h"

#include "platform/FileSystem.h"

#include <cwchar>

namespace
{
// Both separators end a path component: a backslash is the host's own, "/" is legal on every
// platform and the only one on POSIX.
bool IsSeparator(wchar_t ch)
{
    return ch == L'\\' || ch == L'/';
}
} // namespace

bool IsRemoteUrl(const wchar_t* text)
{
    CString lower(text);
    lower.MakeLower();
    return lower.Find(L"http:") >= 0 || lower.Find(L"https:") >= 0;
}

CString FileNameOf(const wchar_t* path)
{
    if (!path)
        return CString();
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p; ++p)
        if (IsSeparator(*p))
            name = p + 1;
    return CString(name);
}

bool CreateFolderPath(const wchar_t* path)
{
    CString whole(path);
    // A separator in the first position (a server share, a POSIX absolute path) names no folder of its own.
    for (int i = 1; i < whole.GetLength(); ++i)
        if (IsSeparator(whole[i]))
            CreateDirectoryW(whole.Left(i), nullptr); // exists already, a drive, a server: all passed over
    return CreateDirectoryW(whole, nullptr) != FALSE;
}
