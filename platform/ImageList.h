// Image lists: a strip of equally sized images, each with a mask where the mask colour was.
#pragma once

#include "platform/Export.h"

#include "Gdi.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR = 0x0000;
constexpr UINT ILC_COLOR4 = 0x0004;
constexpr UINT ILC_COLOR8 = 0x0008;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;

struct HIMAGELIST__
{
    struct Image
    {
        std::vector<COLORREF> pixels; // row by row from the top
        std::vector<bool> transparent;
    };
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    int grow = 0;
    std::vector<Image> images;
};
typedef HIMAGELIST__* HIMAGELIST;

JK_PLATFORM_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
JK_PLATFORM_API BOOL ImageList_Destroy(HIMAGELIST list);
// Cuts the bitmap into images of the list's width; pixels of the mask colour become transparent.
// Returns the index of the first new image, or -1.
JK_PLATFORM_API int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask);
JK_PLATFORM_API int ImageList_GetImageCount(HIMAGELIST list);

class JK_PLATFORM_API CImageList
{
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    int Add(HBITMAP bitmap, COLORREF mask) { return ImageList_AddMasked(m_hImageList, bitmap, mask); }

    HIMAGELIST m_hImageList = nullptr;
};
