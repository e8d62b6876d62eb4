// Graphics objects shared by every part that draws: the object base and bitmaps.
#pragma once

#include "platform/Export.h"

#include "CString.h"

#include <vector>

// Every graphics object handle points at one of these; DeleteObject ends it. The kinds' destructors
// are defined in the platform library, so that each kind's type information exists once.
struct JK_PLATFORM_API HGDIOBJ__
{
    virtual ~HGDIOBJ__();
    // GetObjectW for the kinds other than bitmaps (fonts); the bytes written, 0 when it has no description.
    virtual int Describe(int size, LPVOID out) const { return 0; }
    // Stock objects belong to the system: DeleteObject leaves them in place and succeeds.
    bool stock = false;
    // How many device contexts hold the object selected; DeleteObject refuses it while any does.
    int selections = 0;
};
typedef HGDIOBJ__* HGDIOBJ;

struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// A device-independent bitmap: rows bottom-up, each padded to four bytes, as in a BMP file.
struct JK_PLATFORM_API HBITMAP__ : HGDIOBJ__
{
    LONG width = 0;
    LONG height = 0;
    WORD bitsPerPixel = 0;
    std::vector<RGBQUAD> palette;
    std::vector<BYTE> bits;

    ~HBITMAP__() override;
    LONG Stride() const { return ((width * bitsPerPixel + 31) / 32) * 4; }
    // The colour at (x, y) counted from the top-left corner.
    COLORREF PixelAt(LONG x, LONG y) const;
};
typedef HBITMAP__* HBITMAP;

struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

JK_PLATFORM_API BOOL DeleteObject(HGDIOBJ object);
// Fills a BITMAP for a bitmap handle; returns the bytes written, 0 for anything else.
JK_PLATFORM_API int GetObjectW(HGDIOBJ object, int size, LPVOID out);

// Bitmap resources hold a BMP file without its 14-byte file header, as the real platform stores them.
JK_PLATFORM_API HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
// Reads the packed form (info header, palette, pixels); null when it is malformed.
JK_PLATFORM_API HBITMAP BitmapFromPackedDib(const BYTE* data, size_t size);
// A complete BMP file for the bitmap (file header added).
JK_PLATFORM_API std::vector<BYTE> BitmapFileBytes(HBITMAP bitmap);
