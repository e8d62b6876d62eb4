/*
 * Covers the short style sheet that restates font size, paddings and computed heights for one
 * breakpoint, and how its values are chosen. The number in the call is looked up as text in the
 * element's map; fields found in that entry win, and those it leaves out or empty come from the
 * element's current fields. Several tests bring in the same values by one route or the other and
 * so share one expected sheet. The last test shows that asking for overrides leaves the element as
 * it was.
 */
#include "tests/support/ModuleFixture.h"

#include "WebTestSupport.h"

using webtest::Lines;

namespace
{
// The override sheet for font size 12, player paddings left 1, top 2, right 3, bottom 4, playlist paddings
// 5, 6, 7, 8 and the default seek spacing 10: nTimePx 12, nTitlePx 19, nSeekPx 24, nButtonPx 32,
// controls 32+24+12+20+2+4 = 94, title bottom 19+32+24+12+20+4 = 111, player 111+2*2 = 115.
CString ExpectedForSmallPaddings()
{
    // CSS gives paddings as top, right, bottom, left, while an entry starts at left, so 1, 2, 3, 4
    // shows up as 2px 3px 4px 1px. The top padding of .controls is 32 for the buttons plus 2. The
    // two blanks after its colon, and the blank ending two of the selectors, are part of the
    // expected text.
    return Lines({L"#$ID$",
                  L"{",
                  L"   font-size: 16px;",
                  L"}",
                  L"#$ID$ .playlist ol",
                  L"{",
                  L"   padding: 2px 3px 4px 1px;",
                  L"}",
                  L"#$ID$ .playlist a",
                  L"{",
                  L"   padding: 6px 7px 8px 5px;",
                  L"}",
                  L"#$ID$ .player",
                  L"{",
                  L"   height: 115px;",
                  L"   margin-top: -115px;",
                  L"   padding: 2px 3px 4px 1px;",
                  L"}",
                  L"#$ID$ .title",
                  L"{",
                  L"   bottom: 111px;",
                  L"}",
                  L"#$ID$ .controls",
                  L"{",
                  L"   height: 94px;",
                  L"   padding:  34px 3px 4px 1px;",
                  L"}",
                  L"#$ID$ .playlist",
                  L"{",
                  L"   padding-top: 94px;",
                  L"}",
                  L"#$ID$.list-visible .player ",
                  L"{",
                  L"   top: 94px;",
                  L"}",
                  L"#$ID$ .playlist ol ",
                  L"{",
                  L"   padding-top: 2px;",
                  L"}"});
}

// Puts into the current fields what the entry 12|1|2|3|4|5|6|7|8 holds, so both routes lead to
// ExpectedForSmallPaddings(). The seek spacing has no place in an entry and stays at its default
// 10.
void SetSmallPaddings(CQuillsiteExtension& e)
{
    e.m_nFontSize = 12;
    e.m_nPaddingLeft = 1;
    e.m_nPaddingTop = 2;
    e.m_nPaddingRight = 3;
    e.m_nPaddingBottom = 4;
    e.m_nPlaylistPaddingLeft = 5;
    e.m_nPlaylistPaddingTop = 6;
    e.m_nPlaylistPaddingRight = 7;
    e.m_nPlaylistPaddingBottom = 8;
}
} // namespace

TEST(BreakpointOverrides, NewElementAtBreakpointMinusOne)
{
    auto element = jktest::NewElement();
    webtest::ExpectSameText(element->GetBreakPointCSS(0, 0, -1, 0),
                            webtest::ReadFixture("default-overrides.txt"));
}

TEST(BreakpointOverrides, TheStoredEntryWinsOverTheCurrentFields)
{
    auto element = jktest::NewElement();
    // The current fields still hold font size 10 and the default paddings, so a sheet built from
    // them would differ from the expected one.
    element->m_mapBreakpoints.SetAt(L"768", L"12|1|2|3|4|5|6|7|8");
    webtest::ExpectSameText(element->GetBreakPointCSS(0, 0, 768, 0), ExpectedForSmallPaddings());
}

TEST(BreakpointOverrides, OnlyTheThirdArgumentNamesTheBreakpoint)
{
    auto element = jktest::NewElement();
    element->m_mapBreakpoints.SetAt(L"768", L"12|1|2|3|4|5|6|7|8");
    // First a different number stands in the first place, then 768 stands everywhere but in the
    // third; only the third decides.
    webtest::ExpectSameText(element->GetBreakPointCSS(-1, 768, 768, 768), ExpectedForSmallPaddings());
    webtest::ExpectSameText(element->GetBreakPointCSS(768, 768, -1, 768),
                            webtest::ReadFixture("default-overrides.txt"));
}

// Without a usable entry the overrides are those of the current fields, whatever they hold.
TEST(BreakpointOverrides, NoEntryOrAnEmptyOneGivesTheCurrentFields)
{
    struct Case
    {
        const wchar_t* key;
        const wchar_t* value;
    } cases[] = {
        {nullptr, nullptr},                       // no entry at all
        {L"600", L""},                            // an empty entry
        {L"600", L"||||||||"},                    // eight separators and nothing else
        {L"0600", L"30|30|30|30|30|30|30|30|30"}, // keys compare as text
        {L" 600", L"30|30|30|30|30|30|30|30|30"},
    };
    // A match on the keys 0600 or 600 with a blank in front would show at once, since those
    // entries hold 30 throughout. In the entry of separators each of the nine fields is empty and
    // keeps its current value.
    for (const Case& c : cases)
    {
        auto element = jktest::NewElement();
        SetSmallPaddings(*element);
        if (c.key)
            element->m_mapBreakpoints.SetAt(c.key, c.value);
        webtest::ExpectSameText(element->GetBreakPointCSS(0, 0, 600, 0), ExpectedForSmallPaddings());
    }
}

TEST(BreakpointOverrides, OneFieldEntryChangesOnlyTheFontAndWhatFollowsFromIt)
{
    auto element = jktest::NewElement();
    SetSmallPaddings(*element);
    // Fractions are dropped: 14*16/15 is 14.9 and gives 14, 14*8/5 is 22.4 and gives 22, 14*8/3 is
    // 37.3 and gives 37. The 20 in the sums is the seek spacing of 10 counted twice, and the top
    // padding of .controls is 37 + 2 = 39.
    element->m_mapBreakpoints.SetAt(L"320", L"14");
    // Font 14: nTimePx 14, nTitlePx 22, nSeekPx 28, nButtonPx 37; controls 37+28+14+20+2+4 = 105,
    // title bottom 22+37+28+14+20+4 = 125, player 129; paddings from the current fields.
    CString expected = Lines({L"#$ID$",
                              L"{",
                              L"   font-size: 19px;",
                              L"}",
                              L"#$ID$ .playlist ol",
                              L"{",
                              L"   padding: 2px 3px 4px 1px;",
                              L"}",
                              L"#$ID$ .playlist a",
                              L"{",
                              L"   padding: 6px 7px 8px 5px;",
                              L"}",
                              L"#$ID$ .player",
                              L"{",
                              L"   height: 129px;",
                              L"   margin-top: -129px;",
                              L"   padding: 2px 3px 4px 1px;",
                              L"}",
                              L"#$ID$ .title",
                              L"{",
                              L"   bottom: 125px;",
                              L"}",
                              L"#$ID$ .controls",
                              L"{",
                              L"   height: 105px;",
                              L"   padding:  39px 3px 4px 1px;",
                              L"}",
                              L"#$ID$ .playlist",
                              L"{",
                              L"   padding-top: 105px;",
                              L"}",
                              L"#$ID$.list-visible .player ",
                              L"{",
                              L"   top: 105px;",
                              L"}",
                              L"#$ID$ .playlist ol ",
                              L"{",
                              L"   padding-top: 2px;",
                              L"}"});
    webtest::ExpectSameText(element->GetBreakPointCSS(0, 0, 320, 0), expected);
}

TEST(BreakpointOverrides, FieldsReadByTheEntryRule)
{
    auto element = jktest::NewElement();
    // A non-numeric field reads as 0, an empty one keeps the current value, a tenth is ignored.
    element->m_mapBreakpoints.SetAt(L"1024", L"12|x|2||4|5|6|7|8|99");
    // Differs from the default 10, so the 3px below shows that the empty fourth field kept this
    // value.
    element->m_nPaddingRight = 3;
    CString sheet = element->GetBreakPointCSS(0, 0, 1024, 0);
    // The blanks in front and the CR LF behind pin the match to a full line. Top is 2, right the
    // kept 3, bottom 4, and left is x read as 0.
    EXPECT_GE(sheet.Find(L"   padding: 2px 3px 4px 0px;\r\n"), 0);
    EXPECT_GE(sheet.Find(L"   padding: 6px 7px 8px 5px;\r\n"), 0);
}

TEST(BreakpointOverrides, SettingsStayUntouched)
{
    auto element = jktest::NewElement();
    CQuillsiteExtension& e = *element;
    e.m_mapBreakpoints.SetAt(L"768", L"12|1|2|3|4|5|6|7|8");
    e.m_mapBreakpoints.SetAt(L"320", L"14");
    const CString sheetBefore = e.GetCSS();
    const CString overridesBefore = e.GetBreakPointCSS(0, 0, -1, 0);

    // A full entry, a one-field entry, a number without an entry, and -1. The returned sheets are
    // dropped, as only side effects matter here.
    for (int breakpoint : {768, 320, 999, -1})
        e.GetBreakPointCSS(0, 0, breakpoint, 0);

    EXPECT_EQ(e.m_nBreakpoint, -1);
    EXPECT_EQ(e.m_nFontSize, 10);
    for (int padding : {e.m_nPaddingLeft, e.m_nPaddingTop, e.m_nPaddingRight, e.m_nPaddingBottom})
        EXPECT_EQ(padding, 10);
    for (int padding : {e.m_nPlaylistPaddingLeft, e.m_nPlaylistPaddingTop, e.m_nPlaylistPaddingRight,
                        e.m_nPlaylistPaddingBottom})
        EXPECT_EQ(padding, 4);
    // The two entries set above and the one under -1. A lookup of 999 that inserted an empty entry
    // would make it four.
    EXPECT_EQ(e.m_mapBreakpoints.GetCount(), 3);
    CString value;
    EXPECT_TRUE(e.m_mapBreakpoints.Lookup(L"-1", value));
    EXPECT_EQ(value, L"10|10|10|10|10|4|4|4|4");
    EXPECT_TRUE(e.m_mapBreakpoints.Lookup(L"768", value));
    EXPECT_EQ(value, L"12|1|2|3|4|5|6|7|8");
    EXPECT_TRUE(e.m_mapBreakpoints.Lookup(L"320", value));
    EXPECT_EQ(value, L"14");
    EXPECT_FALSE(e.m_mapBreakpoints.Lookup(L"999", value));
    webtest::ExpectSameText(e.GetCSS(), sheetBefore);
    webtest::ExpectSameText(e.GetBreakPointCSS(0, 0, -1, 0), overridesBefore);
}
