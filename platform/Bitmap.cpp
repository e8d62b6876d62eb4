/*
 * Turns packed bitmaps, whose header, palette and pixels lie in one block, into bitmap objects and
 * writes such an object back out as a BMP file. LoadBitmapW finds the resource and passes its
 * bytes to BitmapFromPackedDib, which checks sizes before it copies anything. PixelAt and
 * BitmapFileBytes then work from the copied palette and rows, which keep the bottom-up order of
 * the source. DeleteObject ends an object's life unless it is stock or still selected.
 */
#include "Gdi.h"

#include "Resource.h"

#include <cstring>

namespace
{
uint32_t U32(const BYTE* p)
{
    // Built byte by byte, so the result depends neither on the alignment of p nor on the byte
    // order of the machine.
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16(const BYTE* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
void Put32(std::vector<BYTE>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}
void Put16(std::vector<BYTE>& out, uint16_t v)
{
    out.push_back(BYTE(v));
    out.push_back(BYTE(v >> 8));
}
} // namespace

HGDIOBJ__::~HGDIOBJ__() = default;

HBITMAP__::~HBITMAP__() = default;

COLORREF HBITMAP__::PixelAt(LONG x, LONG y) const
{
    // The last row of the image comes first in memory: with height 10, y = 0 reads stored row 9.
    // The coordinates are used as given, so the caller must keep them inside the bitmap.
    const BYTE* row = bits.data() + size_t(height - 1 - y) * size_t(Stride());
    switch (bitsPerPixel)
    {
    case 24:
    case 32:
    {
        const BYTE* p = row + x * (bitsPerPixel / 8);
        // Pixels lie in memory as blue, green, red; the fourth byte of a 32-bit pixel is ignored.
        return RGB(p[2], p[1], p[0]);
    }
    case 8:
    {
        const RGBQUAD& q = palette[row[x]];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    case 4:
    {
        BYTE b = row[x / 2];
        // The high half of a byte is the left pixel of its pair: x = 5 takes the low half of byte
        // 2.
        const RGBQUAD& q = palette[(x % 2) ? (b & 0x0F) : (b >> 4)];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    default:
        return 0;
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    // A stock object reports success but stays alive, since it is shared.
    if (object->stock)
        return TRUE;
    // An object that is still selected is refused, so the caller keeps it and can delete it after
    // deselecting.
    if (object->selections > 0)
        return FALSE;
    delete object;
    return TRUE;
}

int GetObjectW(HGDIOBJ object, int size, LPVOID out)
{
    auto* bitmap = dynamic_cast<HBITMAP__*>(object);
    if (!bitmap)
        return object ? object->Describe(size, out) : 0;
    if (!out || size < int(sizeof(BITMAP)))
        return 0;
    BITMAP bm{};
    bm.bmType = 0;
    bm.bmWidth = bitmap->width;
    bm.bmHeight = bitmap->height;
    // Rounds the row up to whole 16-bit words: 3 pixels of 24 bits are 72 bits, (72 + 15) / 16 = 5
    // words, so 10 bytes.
    bm.bmWidthBytes = ((bitmap->width * bitmap->bitsPerPixel + 15) / 16) * 2;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = bitmap->bitsPerPixel;
    bm.bmBits = nullptr;
    std::memcpy(out, &bm, sizeof bm);
    return int(sizeof bm);
}

HBITMAP BitmapFromPackedDib(const BYTE* data, size_t size)
{
    if (!data || size < 40 || U32(data) < 40)
        return nullptr;
    uint32_t headerSize = U32(data);
    int32_t width = int32_t(U32(data + 4));
    int32_t height = int32_t(U32(data + 8));
    uint16_t bpp = U16(data + 14);
    uint32_t compression = U32(data + 16);
    uint32_t colours = U32(data + 32);
    // A negative height marks a top-down image in this format; refusing it lets the rest of the
    // code assume bottom-up rows.
    if (width <= 0 || height <= 0 || width > 65536 || height > 65536 || compression != 0)
        return nullptr;
    if (bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return nullptr;
    // Zero stands for a full palette: 16 entries at 4 bits, 256 at 8 bits.
    if (bpp <= 8 && colours == 0)
        colours = 1u << bpp;
    if (bpp > 8)
        colours = 0;
    auto* bitmap = new HBITMAP__;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bitsPerPixel = bpp;
    size_t paletteAt = headerSize;
    size_t pixelsAt = paletteAt + size_t(colours) * 4;
    size_t pixelBytes = size_t(bitmap->Stride()) * size_t(height);
    // This must pass before any copying below. An 8-bit image with a 40-byte header and 256
    // colours has its pixels at 40 + 1024 = 1064.
    if (colours > 256 || pixelsAt + pixelBytes > size)
    {
        delete bitmap;
        return nullptr;
    }
    // The palette gets its full size even when the header names fewer colours, so whatever index a
    // pixel holds has an entry in PixelAt.
    bitmap->palette.resize(bpp <= 8 ? (1u << bpp) : 0);
    for (uint32_t i = 0; i < colours && i < bitmap->palette.size(); ++i)
        std::memcpy(&bitmap->palette[i], data + paletteAt + 4 * i, 4);
    bitmap->bits.assign(data + pixelsAt, data + pixelsAt + pixelBytes);
    return bitmap;
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    HRSRC found = FindResourceW(instance, name, RT_BITMAP);
    if (!found)
        return nullptr;
    auto* data = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
    return BitmapFromPackedDib(data, SizeofResource(instance, found));
}

std::vector<BYTE> BitmapFileBytes(HBITMAP bitmap)
{
    std::vector<BYTE> out;
    if (!bitmap)
        return out;
    uint32_t paletteBytes = uint32_t(bitmap->palette.size() * 4);
    // File header, info header, then palette: with 256 colours the pixels start at 14 + 40 + 1024
    // = 1078.
    uint32_t offset = 14 + 40 + paletteBytes;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + uint32_t(bitmap->bits.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, uint32_t(bitmap->width));
    Put32(out, uint32_t(bitmap->height));
    Put16(out, 1);
    Put16(out, bitmap->bitsPerPixel);
    Put32(out, 0);
    Put32(out, uint32_t(bitmap->bits.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, uint32_t(bitmap->palette.size()));
    Put32(out, 0);
    for (const RGBQUAD& q : bitmap->palette)
    {
        out.push_back(q.rgbBlue);
        out.push_back(q.rgbGreen);
        out.push_back(q.rgbRed);
        out.push_back(q.rgbReserved);
    }
    out.insert(out.end(), bitmap->bits.begin(), bitmap->bits.end());
    return out;
}
