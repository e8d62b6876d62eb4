// The preview's calls, read from a recording device context. Every coordinate below is worked out by hand
// from the layout rules; the recorder measures text as documented in platform/RecordingDC.h (a font of
// height -h gives lines h + h / 4 high), so the time font of height -11 measures "00" 13 pixels high.
#include "platform/DcClasses.h"
#include "platform/RecordingDC.h"
#include "tests/support/ModuleFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
const RECT kSquare{0, 0, 300, 300};

// The calls that paint or measure, each with the state that matters to it.
std::vector<std::string> Drawing(const CRecordingDC& dc)
{
    static const std::set<std::string> painting = {
        "RoundRect", "Rectangle", "Ellipse", "Polygon", "FillSolidRect", "DrawText", "GetTextExtentPoint32"};
    std::vector<std::string> lines;
    for (const DcCall& call : dc.calls)
        if (painting.count(call.name))
            lines.push_back(call.ToString());
    return lines;
}

const DcCall* FindCall(const CRecordingDC& dc, const std::string& name, const std::wstring& text = L"")
{
    for (const DcCall& call : dc.calls)
        if (call.name == name && (text.empty() || call.text == text))
            return &call;
    return nullptr;
}

// Every call the element makes for the rectangle, after the settings were changed.
std::vector<std::string> Record(const std::function<void(CQuillsiteExtension&)>& change, RECT rect = kSquare,
                                int dpi = 96)
{
    auto element = jktest::NewElement();
    change(*element);
    CRecordingDC dc(dpi);
    element->Draw(&dc, &rect);
    return dc.Lines();
}

std::vector<std::string> RecordDrawing(const std::function<void(CQuillsiteExtension&)>& change,
                                       RECT rect = kSquare)
{
    auto element = jktest::NewElement();
    change(*element);
    CRecordingDC dc;
    element->Draw(&dc, &rect);
    return Drawing(dc);
}

void Defaults(CQuillsiteExtension&) {}

// The default element in 0,0-300,300:
//   L = 0 + 10 = 10, Rt = 300 - 10 = 290, B = 300 - 10 = 290, sp = 10
//   ctrl = PointsToPixels(2 x 10) = 20 x 96 / 72 = 26.67 -> 26, s = 26 / 2 = 13
//   time font 10 x 0.8 = 8 pt: -MulDiv(8, 96, 72) = -(10.67 -> 11) = -11; title 10 x 1.2 = 12 pt: -16
//   timeH = 11 + 11 / 4 = 13 (recorder), T = 290 - 13 - 10 = 267
//   track: x 10, y 267 - 2 = 265, width 290 - 10 = 280, height 2
//   thumb: (10, 267 - 5) to (10 + 9, 267 + 4) = (10, 262)-(19, 271)
//   play: E = 267 - 26 = 241, F = 267 - 2 - 10 = 255
//         Y0 = 241 + (255 - 13 - 241) / 2 = 241 + 1 / 2 = 241
//         X0 = 10 + (290 - 13 - 10) / 2 + 2 = 10 + 133 + 2 = 145
//         corners (145, 241 + 13) = (145, 254), (145, 241), (145 + 13 - 2, 241 + 6) = (156, 247)
//   title rectangle: (10, 0, 290, 267 - 10 - 2 - 26) = (10, 0, 290, 229)
//   text colour: BlendColor(0xFEFEFE, 0x333333, 153) = 254 x 153 / 255 + 51 x 102 / 255 = 152 + 20 = 172
//                per channel, 0xACACAC
const std::vector<std::string> kDefaultDrawing = {
    "RoundRect(0,0,300,300,20,20) pen(PS_INSIDEFRAME,1,0x292929) brush(0x333333)",
    "DrawText(\"0:00\",10,0,290,290,DT_BOTTOM|DT_SINGLELINE|DT_NOPREFIX) font(Arial,-11,700,q6) 0xACACAC "
    "TRANSPARENT",
    "DrawText(\"5:38\",10,0,290,290,DT_RIGHT|DT_BOTTOM|DT_SINGLELINE|DT_NOPREFIX) font(Arial,-11,700,q6) "
    "0xACACAC TRANSPARENT",
    "GetTextExtentPoint32(\"00\") font(Arial,-11,700,q6)",
    "FillSolidRect(10,265,280,2,0xFEFEFE)",
    "Ellipse(10,262,19,271) stock(NULL_PEN) brush(0xFEFEFE)",
    "Polygon(145,254,145,241,156,247) stock(NULL_PEN) brush(0xFEFEFE)",
    "DrawText(\"Jukelet\",10,0,290,229,DT_CENTER|DT_BOTTOM|DT_SINGLELINE|DT_NOPREFIX) font(Arial,-16,700,q6) "
    "0xACACAC TRANSPARENT",
};

TEST(PreviewDrawing, DefaultElementPaintsTheSketchAndRestoresTheContext)
{
    auto element = jktest::NewElement();
    CRecordingDC dc;
    // The caller's own objects and text settings, which must come back.
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    LOGFONTW callerFont{};
    callerFont.lfHeight = -20;
    std::wcscpy(callerFont.lfFaceName, L"Caller");
    HFONT font = CreateFontIndirectW(&callerFont);
    SelectObject(&dc, pen);
    SelectObject(&dc, brush);
    SelectObject(&dc, font);
    SetTextColor(&dc, RGB(0x12, 0x34, 0x56));
    SetBkMode(&dc, OPAQUE);
    dc.calls.clear();

    element->Draw(&dc, &kSquare);

    EXPECT_EQ(Drawing(dc), kDefaultDrawing);
    EXPECT_EQ(GetCurrentObject(&dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(&dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(&dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextColor(&dc), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(GetBkMode(&dc), OPAQUE);
    // Every object the drawing made was released again; the caller's ones can now go.
    SelectObject(&dc, GetStockObject(BLACK_PEN));
    SelectObject(&dc, GetStockObject(WHITE_BRUSH));
    SelectObject(&dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
}

TEST(PreviewDrawing, FontsKeepTheStockGuiFontExceptFaceHeightWeightAndQuality)
{
    auto element = jktest::NewElement();
    CRecordingDC dc;
    element->Draw(&dc, &kSquare);

    LOGFONTW expected{};
    ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), int(sizeof expected), &expected),
              int(sizeof expected));
    std::fill(std::begin(expected.lfFaceName), std::end(expected.lfFaceName), L'\0');
    std::wcscpy(expected.lfFaceName, L"Arial");
    expected.lfWeight = 700;
    expected.lfQuality = 6;
    for (auto [text, height] : {std::pair{L"0:00", -11}, std::pair{L"Jukelet", -16}})
    {
        SCOPED_TRACE(testing::Message() << "text " << ToUtf8(text));
        const DcCall* call = FindCall(dc, "DrawText", text);
        ASSERT_NE(call, nullptr);
        expected.lfHeight = height;
        EXPECT_EQ(std::memcmp(&call->logFont, &expected, sizeof expected), 0) << call->font;
    }
}

// Heights by the font rule for other sizes and for another device resolution. At 120 dpi the two scalings
// cancel: 8 pt is -MulDiv(8, 120, 72) = -(13.33 -> 13) = -13, then MulDiv(-13, 96, 120) = -10.4 -> -10, and
// 12 pt is -20, then MulDiv(-20, 96, 120) = -16; the fonts keep their pixel size up to rounding.
TEST(PreviewDrawing, FontHeightsFollowThePointSizeAndTheDeviceResolution)
{
    struct Case
    {
        int fontSize;
        int dpi;
        LONG timeHeight;
        LONG titleHeight;
    } cases[] = {
        // 10 pt: 8 and 12 points, -11 and -16 as above.
        {10, 96, -11, -16},
        // 15 pt: 15 x 0.8 = 12 -> -16; 15 x 1.2 = 18 -> -MulDiv(18, 96, 72) = -24.
        {15, 96, -16, -24},
        // 7 pt: 5.6 -> 5 -> -(6.67 -> 7) = -7; 8.4 -> 8 -> -11.
        {7, 96, -7, -11},
        // 1 pt: 0.8 -> 0 points, height 0; 1.2 -> 1 -> -(1.33 -> 1) = -1.
        {1, 96, 0, -1},
        {10, 120, -10, -16},
        // 144 dpi: -MulDiv(8, 144, 72) = -16, MulDiv(-16, 96, 144) = -10.67 -> -11; -24 -> -16.
        {10, 144, -11, -16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "size " << c.fontSize << " at " << c.dpi << " dpi");
        auto element = jktest::NewElement();
        element->m_nFontSize = c.fontSize;
        CRecordingDC dc(c.dpi);
        element->Draw(&dc, &kSquare);
        const DcCall* time = FindCall(dc, "DrawText", L"0:00");
        const DcCall* title = FindCall(dc, "DrawText", L"Jukelet");
        ASSERT_TRUE(time && title);
        EXPECT_EQ(time->logFont.lfHeight, c.timeHeight);
        EXPECT_EQ(title->logFont.lfHeight, c.titleHeight);
    }
}

TEST(PreviewDrawing, FaceNameIsCutAtThirtyOneCharacters)
{
    auto element = jktest::NewElement();
    element->m_strFontName = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn"; // 40 characters
    CRecordingDC dc;
    element->Draw(&dc, &kSquare);
    const DcCall* title = FindCall(dc, "DrawText", L"Jukelet");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::wstring(title->logFont.lfFaceName), L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
}

// Changes that touch one part of the sketch, each line worked out from the default layout above.
TEST(PreviewDrawing, FrameFollowsBorderWidthRadiusAndColours)
{
    struct Case
    {
        const char* what;
        std::function<void(CQuillsiteExtension&)> change;
        std::string frame;
    } cases[] = {
        {"no border: the stock null pen", [](CQuillsiteExtension& e) { e.m_nBorderWidth = 0; },
         "RoundRect(0,0,300,300,20,20) stock(NULL_PEN) brush(0x333333)"},
        {"square corners", [](CQuillsiteExtension& e) { e.m_nBorderRadius = 0; },
         "RoundRect(0,0,300,300,0,0) pen(PS_INSIDEFRAME,1,0x292929) brush(0x333333)"},
        {"wide border in another colour, radius 3",
         [](CQuillsiteExtension& e)
         {
             e.m_nBorderWidth = 4;
             e.m_nBorderRadius = 3;
             e.m_clrBorder = RGB(0xFF, 0, 0);
             e.m_clrBackground = RGB(0, 0, 0x80);
         },
         "RoundRect(0,0,300,300,6,6) pen(PS_INSIDEFRAME,4,0x0000FF) brush(0x800000)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> drawing = RecordDrawing(c.change);
        ASSERT_FALSE(drawing.empty());
        EXPECT_EQ(drawing.front(), c.frame);
    }
}

TEST(PreviewDrawing, ColoursOfTrackThumbPlaySymbolAndTexts)
{
    // Text 0x0000FF on background 0x00FF00 at weight 153: red 255 x 153 / 255 = 153, green 255 x 102 / 255 =
    // 102, blue 0: the colour 0x006699.
    std::vector<std::string> drawing = RecordDrawing(
        [](CQuillsiteExtension& e)
        {
            e.m_clrText = RGB(0xFF, 0, 0);
            e.m_clrBackground = RGB(0, 0xFF, 0);
            e.m_clrSeekTrack = RGB(1, 2, 3);
            e.m_clrSeekThumb = RGB(4, 5, 6);
        });
    ASSERT_EQ(drawing.size(), kDefaultDrawing.size());
    EXPECT_EQ(drawing[0], "RoundRect(0,0,300,300,20,20) pen(PS_INSIDEFRAME,1,0x292929) brush(0x00FF00)");
    EXPECT_NE(drawing[1].find(" 0x006699 TRANSPARENT"), std::string::npos) << drawing[1];
    EXPECT_EQ(drawing[4], "FillSolidRect(10,265,280,2,0x030201)");
    EXPECT_EQ(drawing[5], "Ellipse(10,262,19,271) stock(NULL_PEN) brush(0x060504)");
    EXPECT_EQ(drawing[6], "Polygon(145,254,145,241,156,247) stock(NULL_PEN) brush(0x0000FF)");
    EXPECT_NE(drawing[7].find(" 0x006699 TRANSPARENT"), std::string::npos) << drawing[7];
}

// Spacing 40: T = 237, E = 211, F = 195, F - s - E = 195 - 13 - 211 = -29, / 2 = -14 toward zero (floor would
// give -15), Y0 = 211 - 14 = 197; corners (145, 210), (145, 197), (156, 203).
// Track y 235, thumb (10, 232)-(19, 241), title bottom 237 - 40 - 2 - 26 = 169.
TEST(PreviewDrawing, LargeSeekSpacingTruncatesTheNegativeDividendTowardZero)
{
    std::vector<std::string> drawing = RecordDrawing([](CQuillsiteExtension& e) { e.m_nSeekSpacing = 40; });
    std::vector<std::string> expected = kDefaultDrawing;
    expected[4] = "FillSolidRect(10,235,280,2,0xFEFEFE)";
    expected[5] = "Ellipse(10,232,19,241) stock(NULL_PEN) brush(0xFEFEFE)";
    expected[6] = "Polygon(145,210,145,197,156,203) stock(NULL_PEN) brush(0xFEFEFE)";
    expected[7] = "DrawText(\"Jukelet\",10,0,290,169,DT_CENTER|DT_BOTTOM|DT_SINGLELINE|DT_NOPREFIX) "
                  "font(Arial,-16,700,q6) 0xACACAC TRANSPARENT";
    EXPECT_EQ(drawing, expected);
}

// 0,0-4,4: L = 10, Rt = 4 - 10 = -6, B = -6; T = -6 - 13 - 10 = -29.
//   track (10, -31), width -6 - 10 = -16; thumb (10, -34)-(19, -25)
//   E = -29 - 26 = -55, F = -29 - 2 - 10 = -41, Y0 = -55 + (-41 - 13 + 55) / 2 = -55 + 0 = -55
//   X0 = 10 + (-6 - 13 - 10) / 2 + 2 = 10 + (-29 / 2 = -14, toward zero) + 2 = -2
//   corners (-2, -42), (-2, -55), (-2 + 11, -55 + 6) = (9, -49); title bottom -29 - 10 - 2 - 26 = -67
TEST(PreviewDrawing, TinyRectangleIsDrawnAllTheSameWithTheFormulasValues)
{
    std::vector<std::string> drawing = RecordDrawing(Defaults, RECT{0, 0, 4, 4});
    const std::vector<std::string> expected = {
        "RoundRect(0,0,4,4,20,20) pen(PS_INSIDEFRAME,1,0x292929) brush(0x333333)",
        "DrawText(\"0:00\",10,0,-6,-6,DT_BOTTOM|DT_SINGLELINE|DT_NOPREFIX) font(Arial,-11,700,q6) 0xACACAC "
        "TRANSPARENT",
        "DrawText(\"5:38\",10,0,-6,-6,DT_RIGHT|DT_BOTTOM|DT_SINGLELINE|DT_NOPREFIX) font(Arial,-11,700,q6) "
        "0xACACAC TRANSPARENT",
        "GetTextExtentPoint32(\"00\") font(Arial,-11,700,q6)",
        "FillSolidRect(10,-31,-16,2,0xFEFEFE)",
        "Ellipse(10,-34,19,-25) stock(NULL_PEN) brush(0xFEFEFE)",
        "Polygon(-2,-42,-2,-55,9,-49) stock(NULL_PEN) brush(0xFEFEFE)",
        "DrawText(\"Jukelet\",10,0,-6,-67,DT_CENTER|DT_BOTTOM|DT_SINGLELINE|DT_NOPREFIX) "
        "font(Arial,-16,700,q6) "
        "0xACACAC TRANSPARENT",
    };
    EXPECT_EQ(drawing, expected);
}

TEST(PreviewDrawing, ReversedRectanglePaintsLikeTheOrderedOne)
{
    std::vector<std::string> ordered = Record(Defaults, RECT{20, 30, 320, 280});
    for (RECT reversed : {RECT{320, 280, 20, 30}, RECT{320, 30, 20, 280}, RECT{20, 280, 320, 30}})
    {
        SCOPED_TRACE(testing::Message() << reversed.left << "," << reversed.top << "," << reversed.right
                                        << "," << reversed.bottom);
        EXPECT_EQ(Record(Defaults, reversed), ordered);
    }
}

TEST(PreviewDrawing, SettingsThePreviewDoesNotReadLeaveEveryCallUnchanged)
{
    std::vector<std::string> reference = Record(Defaults);
    struct Case
    {
        const char* what;
        std::function<void(CQuillsiteExtension&)> change;
    } cases[] = {
        {"top padding", [](CQuillsiteExtension& e) { e.m_nPaddingTop = 77; }},
        {"background opacity", [](CQuillsiteExtension& e) { e.m_nBackgroundAlpha = 0; }},
        {"empty playlist", [](CQuillsiteExtension& e) { e.m_arrTracks.RemoveAll(); }},
        {"hover and playlist colours",
         [](CQuillsiteExtension& e)
         {
             e.m_clrSeekThumbHover = RGB(1, 1, 1);
             e.m_clrPlaylistBackground = RGB(2, 2, 2);
             e.m_clrPlaylistBackgroundHover = RGB(3, 3, 3);
             e.m_clrPlaylistText = RGB(4, 4, 4);
             e.m_clrPlaylistTextHover = RGB(5, 5, 5);
         }},
        {"playlist paddings and cover flag",
         [](CQuillsiteExtension& e)
         {
             e.m_nPlaylistPaddingLeft = e.m_nPlaylistPaddingTop = 30;
             e.m_nPlaylistPaddingRight = e.m_nPlaylistPaddingBottom = 30;
             e.m_bCoverBackground = 0;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Record(c.change), reference);
    }
}

TEST(PreviewDrawing, PaddingsMoveTheLayout)
{
    // Left 20, right 30, bottom 40: L = 20, Rt = 270, B = 260, T = 260 - 13 - 10 = 237;
    // X0 = 20 + (270 - 13 - 20) / 2 + 2 = 20 + 118 + 2 = 140; E = 211, F = 225, Y0 = 211 + 1 / 2 = 211.
    std::vector<std::string> drawing = RecordDrawing(
        [](CQuillsiteExtension& e)
        {
            e.m_nPaddingLeft = 20;
            e.m_nPaddingRight = 30;
            e.m_nPaddingBottom = 40;
        });
    ASSERT_EQ(drawing.size(), kDefaultDrawing.size());
    EXPECT_EQ(drawing[1].substr(0, 33), "DrawText(\"0:00\",20,0,270,260,DT_B");
    EXPECT_EQ(drawing[4], "FillSolidRect(20,235,250,2,0xFEFEFE)");
    EXPECT_EQ(drawing[5], "Ellipse(20,232,29,241) stock(NULL_PEN) brush(0xFEFEFE)");
    EXPECT_EQ(drawing[6], "Polygon(140,224,140,211,151,217) stock(NULL_PEN) brush(0xFEFEFE)");
    EXPECT_EQ(drawing[7].substr(0, 40), "DrawText(\"Jukelet\",20,0,270,199,DT_CENTE");
}

TEST(PreviewDrawing, NoContextOrNoRectangleDrawsNothing)
{
    auto element = jktest::NewElement();
    element->Draw(nullptr, &kSquare);
    CRecordingDC dc;
    element->Draw(&dc, nullptr);
    EXPECT_TRUE(dc.calls.empty());
}

TEST(PreviewDrawing, AbsurdSettingsPaintWithoutOverflow)
{
    // Values a damaged project could carry; the run under the sanitizers proves no arithmetic overflows.
    auto element = jktest::NewElement();
    element->m_nFontSize = 2147483647;
    element->m_nSeekSpacing = -2147483647 - 1;
    element->m_nPaddingLeft = 2147483647;
    element->m_nPaddingRight = -2147483647 - 1;
    element->m_nPaddingBottom = 2147483647;
    element->m_nBorderRadius = 2147483647;
    element->m_nBorderWidth = -5;
    CRecordingDC dc;
    RECT huge{-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647};
    element->Draw(&dc, &huge);
    EXPECT_EQ(Drawing(dc).size(), kDefaultDrawing.size());
}
} // namespace
