// The device-context interface of the platform layer: object lifetimes, selection, descriptions, the class
// wrappers and the text-placement helpers both devices share.
#include "platform/DcClasses.h"
#include "platform/RecordingDC.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <set>
#include <utility>

namespace
{
// Pins down the rules for drawing objects, device contexts and text placement, using CRecordingDC
// in place of a screen or printer. An object is created or taken from stock, selected into a
// context, replaced there by another and then deleted, and the order matters: deletion is refused
// while a context still has the object selected. The class wrappers pass their work on to such a
// context, whose list of calls shows what reached it. The text placement helpers are plain
// calculations and need no device.
TEST(DcObjects, StockObjectsSurviveDeleteObject)
{
    for (int index : {NULL_PEN, BLACK_PEN, WHITE_BRUSH, NULL_BRUSH, SYSTEM_FONT, DEFAULT_GUI_FONT})
    {
        HGDIOBJ stock = GetStockObject(index);
        ASSERT_NE(stock, nullptr) << StockObjectName(index);
        EXPECT_TRUE(DeleteObject(stock)) << StockObjectName(index);
        EXPECT_EQ(GetStockObject(index), stock);
    }
    // Still intact after the deletes (the sanitizer run would see a freed one).
    EXPECT_EQ(static_cast<HPEN>(GetStockObject(NULL_PEN))->style, PS_NULL);
    EXPECT_EQ(GetStockObject(4711), nullptr);
}

TEST(DcObjects, ObjectSelectedIntoAContextRefusesDeletionUntilReleased)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    {
        CRecordingDC first;
        CRecordingDC second;
        SelectObject(&first, pen);
        SelectObject(&second, pen);
        EXPECT_FALSE(DeleteObject(pen));
        SelectObject(&first, GetStockObject(NULL_PEN));
        // One release out of two is not enough: a plain selected flag, cleared by the first
        // context, would let the pen be freed under the second.
        EXPECT_FALSE(DeleteObject(pen)) << "still selected in the second context";
        EXPECT_EQ(static_cast<HPEN>(GetCurrentObject(&second, OBJ_PEN))->color, RGB(1, 2, 3));
        // The second context ends with the pen selected, which releases it.
    }
    EXPECT_TRUE(DeleteObject(pen));
}

TEST(DcObjects, SelectObjectFillsOneSlotPerKindAndReturnsThePrevious)
{
    CRecordingDC dc;
    HPEN pen = CreatePen(PS_SOLID, 2, 0);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    LOGFONTW description{};
    HFONT font = CreateFontIndirectW(&description);

    // A new context starts with the black pen, white brush and system font selected, so the first
    // selection of each kind hands back that stock object.
    EXPECT_EQ(SelectObject(&dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(&dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(&dc, font), GetStockObject(SYSTEM_FONT));
    // Selecting the current pen again must not count as a second hold, since the one replacement
    // below has to be enough for DeleteObject to succeed.
    EXPECT_EQ(SelectObject(&dc, pen), pen) << "selecting it again";

    // Something that is not a pen, brush or font, and nothing at all, change nothing.
    HBITMAP__ bitmap;
    EXPECT_EQ(SelectObject(&dc, &bitmap), nullptr);
    EXPECT_EQ(SelectObject(&dc, nullptr), nullptr);
    EXPECT_EQ(GetCurrentObject(&dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(&dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(&dc, OBJ_FONT), font);

    SelectObject(&dc, GetStockObject(BLACK_PEN));
    SelectObject(&dc, GetStockObject(WHITE_BRUSH));
    SelectObject(&dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(font));
}

TEST(DcObjects, FontDescriptionRoundTripsAndTheFaceNameIsCutAt31)
{
    LOGFONTW description{};
    description.lfHeight = -13;
    description.lfWeight = FW_BOLD;
    description.lfItalic = 1;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_NATURAL_QUALITY;
    // 32 characters and no terminator: the description can only hold 31.
    for (int i = 0; i < LF_FACESIZE; ++i)
        description.lfFaceName[i] = WCHAR(L'a' + i % 26);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&description));

    LOGFONTW back{};
    EXPECT_EQ(font.GetLogFont(&back), int(sizeof back));
    EXPECT_EQ(back.lfHeight, -13);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.lfItalic, 1);
    EXPECT_EQ(back.lfQuality, CLEARTYPE_NATURAL_QUALITY);
    // Index 26 starts the alphabet again, so the 31 kept characters are a to z and a to e; the
    // 32nd, an f, gives way to the terminator.
    EXPECT_EQ(std::wstring(back.lfFaceName), L"abcdefghijklmnopqrstuvwxyzabcde");

    // A null buffer asks for the size needed; a buffer one byte short gets 0, not a partial
    // description.
    EXPECT_EQ(GetObjectW(font.GetSafeHandle(), 0, nullptr), int(sizeof(LOGFONTW))) << "size asked for";
    EXPECT_EQ(GetObjectW(font.GetSafeHandle(), int(sizeof(LOGFONTW)) - 1, &back), 0) << "too small";
    EXPECT_EQ(GetObjectW(GetStockObject(NULL_PEN), int(sizeof back), &back), 0) << "pens have no description";
    EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}

TEST(DcClasses, FromHandleGivesTheDevicesOwnWrapper)
{
    CRecordingDC dc;
    CDC* wrapper = CDC::FromHandle(&dc);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(CDC::FromHandle(&dc), wrapper);
    EXPECT_EQ(wrapper->m_hDC, &dc);
    EXPECT_EQ(wrapper->m_hAttribDC, &dc);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

TEST(DcClasses, OutputGoesToTheDeviceQueriesToTheAttributeDeviceStateToBoth)
{
    // Different resolutions make it visible which of the two devices answered a query.
    CRecordingDC output(96);
    CRecordingDC attributes(300);
    CDC dc;
    ASSERT_TRUE(dc.Attach(&output));
    dc.m_hAttribDC = &attributes;

    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(TRANSPARENT);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    dc.SelectObject(font);
    // The integer division comes first: 11 / 2 is 5, so two characters measure 10.
    EXPECT_EQ(dc.GetTextExtent(L"ab", 2).cx, 2 * (11 / 2)) << "measured in the attribute device's font";
    dc.Ellipse(1, 2, 3, 4);

    // Both devices must agree on this state, or text would be measured in one font and drawn in
    // another.
    for (CRecordingDC* device : {&output, &attributes})
    {
        EXPECT_EQ(GetTextColor(device), RGB(1, 2, 3));
        EXPECT_EQ(GetBkMode(device), TRANSPARENT);
        EXPECT_EQ(GetCurrentObject(device, OBJ_FONT), font);
    }
    auto names = [](const CRecordingDC& device)
    {
        std::multiset<std::string> out;
        for (const DcCall& call : device.calls)
            out.insert(call.name);
        return out;
    };
    EXPECT_EQ(names(output).count("Ellipse"), 1u);
    EXPECT_EQ(names(attributes).count("Ellipse"), 0u);
    EXPECT_EQ(names(output).count("GetDeviceCaps") + names(output).count("GetTextExtentPoint32"), 0u);
    EXPECT_EQ(dc.Detach(), &output);
    EXPECT_EQ(dc.m_hAttribDC, nullptr);
}

TEST(DcClasses, ObjectsDeleteTheirHandleButKeepOneThatIsStillSelected)
{
    CRecordingDC dc;
    CBrush brush(RGB(7, 7, 7));
    HGDIOBJ handle = brush.GetSafeHandle();
    HGDIOBJ previous = SelectObject(&dc, brush);
    // A refused deletion leaves the handle in the wrapper; if it were cleared, the brush could not
    // be deleted through the wrapper once released.
    EXPECT_FALSE(brush.DeleteObject());
    EXPECT_EQ(brush.GetSafeHandle(), handle) << "not lost while selected";
    SelectObject(&dc, previous);
    EXPECT_TRUE(brush.DeleteObject());
    EXPECT_EQ(brush.GetSafeHandle(), nullptr);

    CPen pen;
    EXPECT_TRUE(pen.CreatePen(PS_INSIDEFRAME, 3, RGB(1, 1, 1)));
    // The second creation fails and leaves the first pen in place, since overwriting the handle
    // would lose that pen without deleting it.
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, 0)) << "already holds a pen";
    EXPECT_EQ(static_cast<HPEN>(pen)->style, PS_INSIDEFRAME);
    // The destructor deletes the pen; the sanitizer run reports it if it leaks.
}

TEST(DcClasses, Draw3dRectFramesExactlyTheBoxsEdge)
{
    CRecordingDC dc;
    CDC* wrapper = CDC::FromHandle(&dc);
    const RECT box{2, 3, 7, 7}; // 5 by 4
    wrapper->Draw3dRect(&box, RGB(1, 1, 1), RGB(2, 2, 2));
    std::map<std::pair<long, long>, COLORREF> painted;
    // Replays the recorded fills pixel by pixel; the arguments are left, top, width, height and
    // colour. A later fill overwrites an earlier one, so the map holds the final picture, however
    // the strips are ordered or overlap.
    for (const DcCall& call : dc.calls)
    {
        ASSERT_EQ(call.name, "FillSolidRect");
        for (long x = call.args[0]; x < call.args[0] + call.args[2]; ++x)
            for (long y = call.args[1]; y < call.args[1] + call.args[3]; ++y)
                painted[{x, y}] = COLORREF(call.args[4]);
    }
    std::map<std::pair<long, long>, COLORREF> expected;
    for (long x = 2; x < 7; ++x)
        for (long y = 3; y < 7; ++y)
        {
            // A RECT excludes its right and bottom, so the last column and row are 6. The second
            // colour wins where edges meet: (6, 3) and (2, 6) take RGB(2, 2, 2). Inner pixels such
            // as (3, 4) get no entry, so filling the inside would fail the comparison.
            bool bottomRight = x == 6 || y == 6;
            bool topLeft = x == 2 || y == 3;
            if (bottomRight)
                expected[{x, y}] = RGB(2, 2, 2);
            else if (topLeft)
                expected[{x, y}] = RGB(1, 1, 1);
        }
    EXPECT_EQ(painted, expected);
}

TEST(DcText, PrefixCharactersAreHiddenUnlessNoPrefixIsAsked)
{
    // A lone & is dropped and the character after it shown, a pair shows one &, and an & at the
    // end vanishes. Reading goes from the left: in &&&x the first two give &, and the third is
    // dropped before x.
    struct Case
    {
        const wchar_t* text;
        const wchar_t* shown;
    } cases[] = {
        {L"&File", L"File"}, {L"a&&b", L"a&b"},    {L"x&", L"x"},
        {L"&&&x", L"&x"},    {L"plain", L"plain"}, {L"", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(dc::VisibleText(c.text, 0), c.shown) << ToUtf8(c.text);
        EXPECT_EQ(dc::VisibleText(c.text, DT_NOPREFIX), c.text) << ToUtf8(c.text);
    }
}

TEST(DcText, LinePlacementFollowsTheAlignment)
{
    const RECT rect{10, 20, 110, 60}; // 100 wide, 40 high
    const SIZE extent{30, 12};
    struct Case
    {
        UINT format;
        POINT origin;
        // Distance from the top of the rectangle to the bottom of the text, not the text's height:
        // when centred vertically, 34 + 12 - 20 = 26.
        int result;
    } cases[] = {
        {DT_SINGLELINE, {10, 20}, 12},
        {DT_SINGLELINE | DT_RIGHT, {80, 20}, 12},
        {DT_SINGLELINE | DT_CENTER, {45, 20}, 12}, // 10 + (100 - 30) / 2
        {DT_SINGLELINE | DT_BOTTOM, {10, 48}, 40}, // 60 - 12; the text's bottom lies 40 below the top
        {DT_SINGLELINE | DT_VCENTER | DT_CENTER, {45, 34}, 26}, // 20 + (40 - 12) / 2
        {DT_BOTTOM, {10, 20}, 12},                              // vertical alignment needs a single line
    };
    for (const Case& c : cases)
    {
        POINT at = dc::LineOrigin(rect, c.format, extent);
        EXPECT_EQ(at.x, c.origin.x) << c.format;
        EXPECT_EQ(at.y, c.origin.y) << c.format;
        EXPECT_EQ(dc::LineHeightResult(rect, at.y, extent.cy), c.result) << c.format;
    }
    // A rectangle narrower than the text centres it all the same, reaching out on both sides.
    EXPECT_EQ(dc::LineOrigin(RECT{0, 0, 10, 10}, DT_CENTER, SIZE{30, 5}).x, -10);
}

TEST(DcText, NullArgumentsFailWithoutTouchingTheDevice)
{
    RECT rect{0, 0, 10, 10};
    SIZE size{1, 1};
    EXPECT_EQ(DrawTextW(nullptr, L"x", -1, &rect, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, L"x", 1, &size));
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 0);
    CRecordingDC dc;
    EXPECT_EQ(DrawTextW(&dc, nullptr, -1, &rect, 0), 0);
    EXPECT_EQ(DrawTextW(&dc, L"x", -1, nullptr, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint32W(&dc, L"x", 1, nullptr));
    EXPECT_FALSE(Polygon(&dc, nullptr, 3));
    // Null arguments are caught before anything is passed on, so a refused call leaves no trace in
    // the recording.
    EXPECT_TRUE(dc.calls.empty());
}
} // namespace
