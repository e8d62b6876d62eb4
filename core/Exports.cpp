#include "core/ModuleEntry.h"
#include "core/QuillsiteExtension.h"

#include "platform/Gdi.h"
#include "res/ResourceIds.h"

#include <new>

namespace
{
// lstrcpynW with the capacity as its length: at most capacity - 1 characters and a zero;
// the result is the smaller of the text's length and the capacity.
int CopyText(const wchar_t* text, unsigned length, wchar_t* buffer, unsigned capacity)
{
    if (capacity > 0 && buffer)
    {
        unsigned n = length < capacity - 1 ? length : capacity - 1;
        for (unsigned i = 0; i < n; ++i)
            buffer[i] = text[i];
        buffer[n] = L'\0';
    }
    return int(length < capacity ? length : capacity);
}
} // namespace

HBITMAP GetToolbarBitmap()
{
    HINSTANCE resources = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_TOOLBAR), RT_BITMAP);
    return LoadBitmapW(resources, MAKEINTRESOURCE(IDB_TOOLBAR));
}

int GetToolbarText(wchar_t* buffer, unsigned int capacity)
{
    static const wchar_t kText[] = L"Jukelet";
    return CopyText(kText, sizeof kText / sizeof kText[0] - 1, buffer, capacity);
}

int GetDescription(wchar_t* buffer, unsigned int capacity)
{
    static const wchar_t kText[] = L"Jukelet is an audio player with playlist.";
    return CopyText(kText, sizeof kText / sizeof kText[0] - 1, buffer, capacity);
}

CQuillsiteExtension* CreateExtensionObject()
{
    if (!GetExtensionInstance())
        return nullptr;
    // A failing constructor releases the memory before its exception reaches the host.
    return new (std::nothrow) CQuillsiteExtension();
}

void DeleteExtensionObject(CQuillsiteExtension* element)
{
    delete element;
}
