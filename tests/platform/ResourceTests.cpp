// Resource look-up through the chain of extension modules, and the bitmaps and image lists built from them.
#include "platform/Gdi.h"
#include "platform/ImageList.h"
#include "platform/Resource.h"

#include <gtest/gtest.h>

namespace
{
// A 2x1 8-bit bitmap: palette 0 light grey, 1 red; pixels grey, red.
const BYTE kTinyDib[] = {40, 0, 0, 0, 2,    0,    0,    0, 1, 0, 0,    0, 1, 0, 8, 0, 0, 0,
                         0,  0, 4, 0, 0,    0,    0,    0, 0, 0, 0,    0, 0, 0, 2, 0, 0, 0,
                         0,  0, 0, 0, 0xC0, 0xC0, 0xC0, 0, 0, 0, 0xFF, 0, 0, 1, 0, 0};
const char kScript[] = "// x\nvar a;";
// Names and types are either numbers or strings. The script is stored under capitals, and its size
// leaves out the terminating zero: 12 - 1 = 11 bytes.
const JK_RESOURCE kItems[] = {
    {RT_BITMAP, MAKEINTRESOURCEW(7), 1033, kTinyDib, sizeof kTinyDib},
    {L"JS", L"JUKELET.MIN.JS", 1033, kScript, sizeof kScript - 1},
};
const JK_RESOURCE_TABLE kTable = {kItems, 2};
} // namespace

TEST(Resources, LookUpByNumberAndByNameWithoutCase)
{
    HINSTANCE__ module = {"/opt/test/Test.uqsx", &kTable};
    HRSRC script = FindResourceW(&module, L"jukelet.min.js", L"js");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(SizeofResource(&module, script), sizeof kScript - 1);
    EXPECT_EQ(std::string(static_cast<const char*>(LockResource(LoadResource(&module, script))), 11),
              "// x\nvar a;");
    EXPECT_NE(FindResourceW(&module, MAKEINTRESOURCEW(7), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceW(&module, MAKEINTRESOURCEW(8), RT_BITMAP), nullptr);
    // A number counts within its type: 7 exists as a bitmap and is still not found as a dialog.
    EXPECT_EQ(FindResourceW(&module, MAKEINTRESOURCEW(7), RT_DIALOG), nullptr);
    wchar_t path[8];
    // Eight elements hold seven characters and the terminator, so the longer path is cut to
    // /opt/te and 7 is returned.
    EXPECT_EQ(GetModuleFileNameW(&module, path, 8), 7u);
    EXPECT_STREQ(path, L"/opt/te");
}

TEST(Resources, ChainFindsLoadedModulesUntilTheyEnd)
{
    HINSTANCE__ module = {"Test.uqsx", &kTable};
    AFX_EXTENSION_MODULE record = {FALSE, nullptr, nullptr};
    // While no module in the chain has the resource, the look-up falls back to the default handle
    // instead of null.
    EXPECT_EQ(AfxFindResourceHandle(L"JUKELET.MIN.JS", L"JS"), AfxGetResourceHandle());
    ASSERT_TRUE(AfxInitExtensionModule(record, &module));
    new CDynLinkLibrary(record);
    EXPECT_EQ(AfxFindResourceHandle(L"JUKELET.MIN.JS", L"JS"), &module);
    // The module and the record are locals, so they must leave the chain before the test returns,
    // or later look-ups would walk into dead objects.
    AfxTermExtensionModule(record);
    EXPECT_NE(AfxFindResourceHandle(L"JUKELET.MIN.JS", L"JS"), &module);
    EXPECT_FALSE(AfxInitExtensionModule(record, nullptr));
}

TEST(Bitmaps, LoadedFromResourceWithPaletteAndMask)
{
    HINSTANCE__ module = {"Test.uqsx", &kTable};
    HBITMAP bitmap = LoadBitmapW(&module, MAKEINTRESOURCEW(7));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    EXPECT_EQ(GetObjectW(bitmap, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 8);
    EXPECT_EQ(bitmap->PixelAt(0, 0), 0xC0C0C0u);
    EXPECT_EQ(bitmap->PixelAt(1, 0), RGB(0xFF, 0, 0));

    CImageList list;
    ASSERT_TRUE(list.Create(1, 1, ILC_COLOR8 | ILC_MASK, 0, 1));
    // The bitmap is two pixels wide and the images one, so a single Add yields two images and
    // returns the index of the first. The grey pixel matches the mask colour and becomes
    // transparent, the red one stays opaque.
    EXPECT_EQ(list.Add(bitmap, 0xC0C0C0), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_TRUE(list.GetSafeHandle()->images[0].transparent[0]);
    EXPECT_FALSE(list.GetSafeHandle()->images[1].transparent[0]);
    EXPECT_TRUE(DeleteObject(bitmap));

    // A BMP file written from the bitmap reads back as the same picture.
    HBITMAP reloaded = LoadBitmapW(&module, MAKEINTRESOURCEW(7));
    std::vector<BYTE> file = BitmapFileBytes(reloaded);
    DeleteObject(reloaded);
    // The packed data starts after the 14-byte file header; with a shorter file, size() - 14 would
    // wrap to a huge number.
    ASSERT_GT(file.size(), 14u);
    EXPECT_EQ(file[0], 'B');
    HBITMAP again = BitmapFromPackedDib(file.data() + 14, file.size() - 14);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->PixelAt(1, 0), RGB(0xFF, 0, 0));
    DeleteObject(again);
}

TEST(Bitmaps, MalformedDataGivesNoBitmap)
{
    // Two 8-bit pixels take two bytes of a row padded to four, so this cut removes just the
    // padding, and even that is refused.
    std::vector<BYTE> cut(kTinyDib, kTinyDib + sizeof kTinyDib - 2);
    EXPECT_EQ(BitmapFromPackedDib(cut.data(), cut.size()), nullptr);
    // Twenty bytes end inside the 40-byte header.
    EXPECT_EQ(BitmapFromPackedDib(kTinyDib, 20), nullptr);
    EXPECT_EQ(BitmapFromPackedDib(nullptr, 0), nullptr);
}
