/*
 * Keeps equally sized images, cut from wider bitmaps, as plain pixel and transparency arrays on
 * the heap. The free functions work on the handle, and CImageList owns one handle, which it frees
 * on destruction or before creating another list.
 */
#include "ImageList.h"

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow)
{
    if (cx <= 0 || cy <= 0 || initial < 0)
        return nullptr;
    auto* list = new HIMAGELIST__;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = grow;
    list->images.reserve(size_t(initial));
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!list)
        return FALSE;
    delete list;
    return TRUE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask)
{
    if (!list || !bitmap || bitmap->width < list->cx || bitmap->height < list->cy)
        return -1;
    int first = int(list->images.size());
    // A remainder narrower than one image is dropped: a 70-pixel bitmap with cx 32 yields two
    // images and loses six columns.
    int count = bitmap->width / list->cx;
    for (int n = 0; n < count; ++n)
    {
        HIMAGELIST__::Image image;
        image.pixels.resize(size_t(list->cx) * size_t(list->cy));
        image.transparent.resize(image.pixels.size());
        for (int y = 0; y < list->cy; ++y)
            for (int x = 0; x < list->cx; ++x)
            {
                COLORREF c = bitmap->PixelAt(n * list->cx + x, y);
                size_t at = size_t(y) * size_t(list->cx) + size_t(x);
                image.pixels[at] = c;
                // A list created without ILC_MASK gets no transparent pixels, whatever the mask
                // colour.
                image.transparent[at] = (list->flags & ILC_MASK) && c == (mask & 0xFFFFFF);
            }
        list->images.push_back(std::move(image));
    }
    return first;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    return list ? int(list->images.size()) : 0;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // The old list goes first, so after refused sizes the object holds null, not its earlier
    // images.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}
