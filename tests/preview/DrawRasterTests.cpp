// The preview painted into an image. Positions come from the layout rules; the one value the image decides is
// timeH, the height of "00" in the time font, which the tests measure on the same device.
#include "platform/DcClasses.h"
#include "platform/qt/RasterDC.h"
#include "tests/support/ModuleFixture.h"
#include "tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <cwchar>
#include <string>

namespace
{
const COLORREF kWhite = RGB(255, 255, 255);

COLORREF PixelAt(const QImage& image, int x, int y)
{
    QRgb p = image.pixel(x, y);
    return RGB(BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
}

std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", unsigned(c));
    return text;
}

// Height of "00" in the default time font (Arial, 8 points, bold) on the device, as the drawing measures it.
int TimeHeight(CRasterDC& raster, const wchar_t* face = L"Arial", LONG height = -11)
{
    LOGFONTW description{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), int(sizeof description), &description);
    description.lfHeight = height;
    description.lfWeight = FW_BOLD;
    description.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    std::wcsncpy(description.lfFaceName, face, LF_FACESIZE - 1);
    CFont font;
    font.CreateFontIndirect(&description);
    HDC dc = raster.GetSafeHdc();
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"00", 2, &size);
    SelectObject(dc, old);
    return size.cy;
}

// Rows and columns within the rectangle that hold any pixel other than the background.
QRect Ink(const QImage& image, const QRect& area, COLORREF background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (PixelAt(image, x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

class PreviewRaster : public testing::Test
{
protected:
    void SetUp() override { jktest::EnsureGuiApp(); }
};

TEST_F(PreviewRaster, DefaultElementAt300By300)
{
    auto element = jktest::NewElement();
    CRasterDC raster(300, 300);
    RECT rect{0, 0, 300, 300};
    element->Draw(raster.GetSafeHdc(), &rect);
    const QImage& image = raster.Image();

    // The picture for people to look at.
    std::string path = std::string(JK_ARTEFACT_DIR) + "/preview-default.png";
    ASSERT_TRUE(raster.SavePng(path.c_str()));
    QImage saved(QString::fromStdString(path));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(300, 300));

    // Background inside, border (1 pixel, inside the frame) on every edge, the page in the rounded corner.
    EXPECT_EQ(Hex(PixelAt(image, 150, 100)), "0x333333");
    EXPECT_EQ(Hex(PixelAt(image, 60, 60)), "0x333333");
    for (QPoint edge : {QPoint(150, 0), QPoint(0, 150), QPoint(299, 150), QPoint(150, 299)})
        EXPECT_EQ(Hex(PixelAt(image, edge.x(), edge.y())), "0x292929") << edge.x() << "," << edge.y();
    EXPECT_EQ(Hex(PixelAt(image, 150, 1)), "0x333333") << "the border is one pixel wide";
    EXPECT_EQ(PixelAt(image, 0, 0), kWhite);
    EXPECT_EQ(PixelAt(image, 1, 1), kWhite);

    // The seek track: rows T - 2 and T - 1 from x = 10 to 289, with T = 290 - timeH - 10.
    const int T = 290 - TimeHeight(raster) - 10;
    for (int x : {10, 150, 289})
    {
        EXPECT_EQ(Hex(PixelAt(image, x, T - 1)), "0xFEFEFE") << "x " << x;
        EXPECT_EQ(Hex(PixelAt(image, x, T - 2)), "0xFEFEFE") << "x " << x;
    }
    EXPECT_EQ(Hex(PixelAt(image, 150, T)), "0x333333");
    EXPECT_EQ(Hex(PixelAt(image, 150, T - 3)), "0x333333");
    EXPECT_EQ(Hex(PixelAt(image, 9, T - 1)), "0x333333") << "the track starts at L";
    EXPECT_EQ(Hex(PixelAt(image, 290, T - 1)), "0x333333") << "and ends before Rt";

    // The thumb: the 9 x 9 box from (10, T - 5); its centre and its middle row's ends are thumb colour.
    EXPECT_EQ(Hex(PixelAt(image, 14, T - 1)), "0xFEFEFE");
    EXPECT_EQ(Hex(PixelAt(image, 14, T - 5)), "0xFEFEFE") << "top of the disc";
    EXPECT_EQ(Hex(PixelAt(image, 14, T + 3)), "0xFEFEFE") << "bottom of the disc";
    EXPECT_EQ(Hex(PixelAt(image, 14, T + 4)), "0x333333") << "the box's bottom edge is excluded";

    // The play symbol: X0 = 145, Y0 = E + (F - 13 - E) / 2 with E = T - 26, F = T - 12; a point well inside.
    const int E = T - 26, F = T - 12, Y0 = E + (F - 13 - E) / 2;
    EXPECT_EQ(Hex(PixelAt(image, 147, Y0 + 6)), "0xFEFEFE");
    EXPECT_EQ(Hex(PixelAt(image, 144, Y0 + 6)), "0x333333") << "left of X0";

    // The texts: ink only in the muted colour's range, the title above its rectangle's bottom (T - 38), the
    // times above B = 290 and at the two ends of the row.
    QRect title = Ink(image, QRect(10, 1, 280, T - 38 - 1), RGB(0x33, 0x33, 0x33));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_LE(title.bottom(), T - 38 - 1);
    EXPECT_NEAR(title.center().x(), 150, 3) << "centred";
    int brightest = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            brightest = std::max(brightest, int(GetRValue(PixelAt(image, x, y))));
    EXPECT_LE(brightest, 0xAC) << "text in 0xACACAC, never brighter";
    EXPECT_GE(brightest, 0xA0) << "bold strokes reach the text colour";
    QRect times = Ink(image, QRect(10, T + 5, 280, 290 - T - 5), RGB(0x33, 0x33, 0x33));
    ASSERT_FALSE(times.isEmpty());
    EXPECT_LE(times.bottom(), 289);
    EXPECT_LE(times.left(), 12);
    EXPECT_GE(times.right(), 286);
}

TEST_F(PreviewRaster, PictureHasTheSizeAskedForAndBorderWidthZeroDrawsNoOutline)
{
    auto element = jktest::NewElement();
    element->m_nBorderWidth = 0;
    element->m_nBorderRadius = 0;
    CRasterDC raster(240, 160);
    RECT rect{0, 0, 240, 160};
    element->Draw(raster.GetSafeHdc(), &rect);
    EXPECT_EQ(raster.Image().size(), QSize(240, 160));
    // Square corners and no outline: the corner and the edges are background.
    for (QPoint p : {QPoint(0, 0), QPoint(120, 0), QPoint(239, 159), QPoint(0, 80)})
        EXPECT_EQ(Hex(PixelAt(raster.Image(), p.x(), p.y())), "0x333333") << p.x() << "," << p.y();
}

TEST_F(PreviewRaster, WideInsideFrameBorderStaysInsideTheRectangle)
{
    auto element = jktest::NewElement();
    element->m_nBorderWidth = 4;
    element->m_nBorderRadius = 0;
    element->m_clrBorder = RGB(0xFF, 0, 0);
    CRasterDC raster(200, 200);
    RECT rect{10, 10, 190, 190};
    element->Draw(raster.GetSafeHdc(), &rect);
    const QImage& image = raster.Image();
    EXPECT_EQ(PixelAt(image, 50, 9), kWhite) << "nothing outside";
    EXPECT_EQ(Hex(PixelAt(image, 50, 10)), "0x0000FF");
    EXPECT_EQ(Hex(PixelAt(image, 50, 13)), "0x0000FF");
    EXPECT_EQ(Hex(PixelAt(image, 50, 14)), "0x333333");
    EXPECT_EQ(Hex(PixelAt(image, 189, 100)), "0x0000FF") << "right edge is x = 189";
    EXPECT_EQ(Hex(PixelAt(image, 186, 100)), "0x0000FF");
    EXPECT_EQ(Hex(PixelAt(image, 185, 100)), "0x333333");
    EXPECT_EQ(PixelAt(image, 190, 100), kWhite);
}

// Ink of the title of an element drawn in 0,0-300,300 with the default paddings and spacing: the rows above
// its rectangle's bottom T - 10 - 2 - ctrl, where T = 290 - timeH - 10.
QRect TitleInk(CRasterDC& raster, LONG timeFontHeight, int ctrl, const wchar_t* face = L"Arial")
{
    int T = 290 - TimeHeight(raster, face, timeFontHeight) - 10;
    return Ink(raster.Image(), QRect(10, 1, 280, T - 12 - ctrl - 1), RGB(0x33, 0x33, 0x33));
}

// The font rule scales points by the device's dpi and back by the same dpi, so text keeps its pixel size:
// at 120 dpi the title is 12 points = -20, then -20 x 96 / 120 = -16, as at 96 dpi; the time font is 8 points
// = -13, then -13 x 96 / 120 = -10.4 -> -10 (-11 at 96 dpi).
TEST_F(PreviewRaster, At120DpiTheDeviceReportsItAndTextKeepsItsPixelSize)
{
    auto titleAt = [](int dpi, LONG timeFontHeight)
    {
        auto element = jktest::NewElement();
        CRasterDC raster(300, 300, dpi);
        EXPECT_EQ(GetDeviceCaps(raster.GetSafeHdc(), LOGPIXELSY), dpi);
        EXPECT_EQ(GetDeviceCaps(raster.GetSafeHdc(), LOGPIXELSX), dpi);
        RECT rect{0, 0, 300, 300};
        element->Draw(raster.GetSafeHdc(), &rect);
        EXPECT_NEAR(raster.Image().dotsPerMeterY(), dpi / 0.0254, 1);
        return TitleInk(raster, timeFontHeight, 26);
    };
    QRect at96 = titleAt(96, -11);
    QRect at120 = titleAt(120, -10);
    ASSERT_FALSE(at96.isEmpty());
    EXPECT_EQ(at120.size(), at96.size());
}

TEST_F(PreviewRaster, LargerFontSizeMakesLargerText)
{
    // Size 20: time font 16 points = -MulDiv(16, 96, 72) = -21, ctrl = 40 x 96 / 72 = 53.33 -> 53.
    auto titleOf = [](int fontSize, LONG timeFontHeight, int ctrl)
    {
        auto element = jktest::NewElement();
        element->m_nFontSize = fontSize;
        CRasterDC raster(300, 300);
        RECT rect{0, 0, 300, 300};
        element->Draw(raster.GetSafeHdc(), &rect);
        return TitleInk(raster, timeFontHeight, ctrl);
    };
    QRect small = titleOf(10, -11, 26);
    QRect large = titleOf(20, -21, 53);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_GT(large.width(), small.width() * 3 / 2);
    EXPECT_GT(large.height(), small.height() * 3 / 2);
}

TEST_F(PreviewRaster, FaceThatIsNotInstalledGetsASubstitute)
{
    auto element = jktest::NewElement();
    element->m_strFontName = L"No Such Face Anywhere";
    CRasterDC raster(300, 300);
    RECT rect{0, 0, 300, 300};
    element->Draw(raster.GetSafeHdc(), &rect);
    EXPECT_GT(TimeHeight(raster, L"No Such Face Anywhere"), 8);
    QRect title = TitleInk(raster, -11, 26, L"No Such Face Anywhere");
    EXPECT_GT(title.width(), 30) << "the title is written in the substitute";
}

TEST_F(PreviewRaster, TinyAndReversedRectanglesPaintWithoutFailing)
{
    auto element = jktest::NewElement();
    CRasterDC raster(50, 50);
    for (RECT rect : {RECT{0, 0, 4, 4}, RECT{40, 40, 0, 0}, RECT{0, 0, 0, 0}})
        element->Draw(raster.GetSafeHdc(), &rect);
    // The reversed one paints like 0,0-40,40: its inside is background.
    EXPECT_EQ(Hex(PixelAt(raster.Image(), 20, 5)), "0x333333");
    EXPECT_EQ(PixelAt(raster.Image(), 45, 45), kWhite);
}

TEST_F(PreviewRaster, DrawTextClipsToItsRectangleAndAligns)
{
    CRasterDC raster(200, 40);
    HDC dc = raster.GetSafeHdc();
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    LOGFONTW description{};
    description.lfHeight = -20;
    std::wcscpy(description.lfFaceName, L"Arial");
    CFont font;
    font.CreateFontIndirect(&description);
    HGDIOBJ old = SelectObject(dc, font);
    RECT right{0, 0, 150, 40};
    DrawTextW(dc, L"WWW", -1, &right, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    RECT clipped{0, 0, 200, 10};
    DrawTextW(dc, L"W", -1, &clipped, DT_SINGLELINE | DT_LEFT | DT_TOP);
    SelectObject(dc, old);

    QRect ink = Ink(raster.Image(), QRect(20, 0, 180, 40), kWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), 149) << "right-aligned inside the rectangle";
    EXPECT_GE(ink.right(), 140);
    QRect top = Ink(raster.Image(), QRect(0, 0, 20, 40), kWhite);
    ASSERT_FALSE(top.isEmpty());
    EXPECT_LE(top.bottom(), 9) << "clipped at the rectangle's bottom";
}

TEST_F(PreviewRaster, SavePngRefusesWhatCannotBeWritten)
{
    CRasterDC raster(10, 10);
    EXPECT_FALSE(raster.SavePng(nullptr));
    EXPECT_FALSE(raster.SavePng("/nonexistent-folder/x.png"));
    CRasterDC empty(0, 0);
    RECT rect{0, 0, 10, 10};
    jktest::NewElement()->Draw(empty.GetSafeHdc(), &rect);
    EXPECT_FALSE(empty.SavePng((std::string(JK_ARTEFACT_DIR) + "/empty.png").c_str()));
}

// The device paints premultiplied, the file keeps the form it always had: an 8-bit RGBA PNG whose
// every pixel is the device's own, opaque, for pictures like those above.
TEST_F(PreviewRaster, PngHoldsEveryPixelOfThePictureAsStraightRgba)
{
    struct Case
    {
        const char* name;
        int width, height, dpi;
        void (*edit)(CQuillsiteExtension&);
    };
    const Case cases[] = {
        {"default", 300, 300, 96, [](CQuillsiteExtension&) {}},
        {"framed", 400, 250, 96,
         [](CQuillsiteExtension& e)
         {
             e.m_clrBackground = RGB(0x33, 0x66, 0x99);
             e.m_nBorderWidth = 5;
             e.m_nBorderRadius = 20;
         }},
        {"large-text-120dpi", 300, 300, 120, [](CQuillsiteExtension& e) { e.m_nFontSize = 14; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto element = jktest::NewElement();
        c.edit(*element);
        CRasterDC raster(c.width, c.height, c.dpi);
        RECT rect{0, 0, c.width, c.height};
        element->Draw(raster.GetSafeHdc(), &rect);
        const QImage& image = raster.Image();
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);

        std::string path = std::string(JK_ARTEFACT_DIR) + "/preview-" + c.name + ".png";
        ASSERT_TRUE(raster.SavePng(path.c_str()));
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The header: signature, then IHDR with width, height, bit depth 8 and colour type 6 (RGBA).
        ASSERT_GE(bytes.size(), 33);
        EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
        EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 16), quint32(c.width));
        EXPECT_EQ(qFromBigEndian<quint32>(bytes.constData() + 20), quint32(c.height));
        EXPECT_EQ(int(bytes[24]), 8);
        EXPECT_EQ(int(bytes[25]), 6);

        QImage saved = QImage::fromData(bytes, "PNG");
        ASSERT_EQ(saved.size(), image.size());
        int differing = 0;
        int translucent = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                QRgb painted = image.pixel(x, y);
                differing += saved.pixel(x, y) != painted;
                translucent += qAlpha(painted) != 255;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(translucent, 0);
    }
}
} // namespace

namespace
{
class RasterFigures : public testing::Test
{
protected:
    CRasterDC raster{20, 20};
    HDC dc = raster.GetSafeHdc();
    COLORREF At(int x, int y) const { return PixelAt(raster.Image(), x, y); }
};

TEST_F(RasterFigures, OutlineAndFillCoverTheBoxWithoutItsRightAndBottomEdge)
{
    CBrush brush(RGB(0, 0, 0xFF));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 2, 2, 8, 8); // black 1-pixel pen of a new device: x and y 2..7
    SelectObject(dc, oldBrush);
    EXPECT_EQ(At(2, 2), 0u);
    EXPECT_EQ(At(7, 7), 0u);
    EXPECT_EQ(At(7, 4), 0u);
    EXPECT_EQ(Hex(At(3, 3)), "0xFF0000");
    EXPECT_EQ(Hex(At(6, 6)), "0xFF0000");
    EXPECT_EQ(At(8, 8), kWhite);
    EXPECT_EQ(At(8, 4), kWhite);
    EXPECT_EQ(At(1, 4), kWhite);
}

TEST_F(RasterFigures, HollowBrushLeavesTheInsideAsItWas)
{
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 2, 2, 12, 12);
    Ellipse(dc, 2, 2, 12, 12);
    SelectObject(dc, oldBrush);
    EXPECT_EQ(At(2, 6), 0u) << "outline";
    EXPECT_EQ(At(6, 6), kWhite) << "inside untouched";
}

TEST_F(RasterFigures, NullPenFillsTheWholeBoxAndFillSolidRectIgnoresPenAndBrush)
{
    CBrush brush(RGB(0, 0xFF, 0));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 4, 4);
    EXPECT_EQ(Hex(At(0, 0)), "0x00FF00");
    EXPECT_EQ(Hex(At(3, 3)), "0x00FF00");
    EXPECT_EQ(At(4, 3), kWhite);
    CDC::FromHandle(dc)->FillSolidRect(10, 10, 3, 2, RGB(0x10, 0x20, 0x30));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    EXPECT_EQ(Hex(At(10, 10)), "0x302010");
    EXPECT_EQ(Hex(At(12, 11)), "0x302010");
    EXPECT_EQ(At(13, 11), kWhite);
    EXPECT_EQ(At(12, 12), kWhite);
    CDC::FromHandle(dc)->FillSolidRect(15, 15, -3, 2, 0); // a negative width paints nothing
    EXPECT_EQ(At(13, 15), kWhite);
    EXPECT_EQ(At(15, 15), kWhite);
}
} // namespace
