// Filing and switching the per-breakpoint font size and paddings.
#include "tests/support/ModuleFixture.h"

#include <gtest/gtest.h>

#include <array>

using jktest::NewElement;

namespace
{
// Checks how nine sizes travel between an element's members and its breakpoint map, which files
// them as one text joined by "|" under the breakpoint's number. LoadBreakpointData makes a number
// current and fills the members from its entry; StoreBreakpointData writes the members back under
// the current number. Sizes lists the members in the entry's field order, so that one comparison
// covers a whole entry.
std::array<int, 9> Sizes(const CQuillsiteExtension& e)
{
    return {e.m_nFontSize,           e.m_nPaddingLeft,          e.m_nPaddingTop,
            e.m_nPaddingRight,       e.m_nPaddingBottom,        e.m_nPlaylistPaddingLeft,
            e.m_nPlaylistPaddingTop, e.m_nPlaylistPaddingRight, e.m_nPlaylistPaddingBottom};
}

// The marker keeps a missing key apart from an entry stored as empty text, which is a valid entry.
CString Entry(const CQuillsiteExtension& e, const wchar_t* key)
{
    CString value;
    return e.m_mapBreakpoints.Lookup(key, value) ? value : CString(L"<none>");
}
} // namespace

TEST(Breakpoints, EntriesFollowTheFieldRule)
{
    using S = std::array<int, 9>;
    const S defaults{10, 10, 10, 10, 10, 4, 4, 4, 4};
    struct Case
    {
        const wchar_t* entry;
        S sizes;
    };
    // An empty or absent field gives 10 in the first five places and 4 in the last four, text
    // without a leading number gives 0, and fields past the ninth are ignored. So "7px" reads as
    // 7, but "--5" as 0.
    const Case cases[] = {
        {L"14", {14, 10, 10, 10, 10, 4, 4, 4, 4}},
        {L"||||||||", defaults},
        {L"", defaults},
        {L"12|x|10|10|10|4|4|4|4", {12, 0, 10, 10, 10, 4, 4, 4, 4}},
        {L"+8|-3| 7|7px||||5|", {8, -3, 7, 7, 10, 4, 4, 5, 4}},
        {L"1|2|3|4|5|6|7|8|9|10|11", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {L"|20", {10, 20, 10, 10, 10, 4, 4, 4, 4}},
        {L"--5|+|-", {0, 0, 0, 10, 10, 4, 4, 4, 4}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.entry));
        auto e = NewElement();
        e->m_mapBreakpoints.SetAt(L"768", c.entry);
        e->LoadBreakpointData(768, 0);
        EXPECT_EQ(e->m_nBreakpoint, 768);
        EXPECT_EQ(Sizes(*e), c.sizes);
    }
}

TEST(Breakpoints, MissingEntryChangesOnlyTheCurrentBreakpoint)
{
    auto e = NewElement();
    e->m_nFontSize = 22;
    e->m_nPaddingTop = 3;
    auto before = Sizes(*e);
    e->LoadBreakpointData(480, 99);
    EXPECT_EQ(e->m_nBreakpoint, 480);
    EXPECT_EQ(Sizes(*e), before);
    // Loading an unknown breakpoint adds no entry: the map still holds just the "-1" it began
    // with.
    EXPECT_EQ(e->m_mapBreakpoints.GetCount(), 1);
}

TEST(Breakpoints, KeysMatchAsText)
{
    auto e = NewElement();
    e->m_mapBreakpoints.SetAt(L"05", L"30");
    e->m_mapBreakpoints.SetAt(L" 5", L"31");
    e->m_mapBreakpoints.SetAt(L"+5", L"32");
    e->LoadBreakpointData(5, 0);
    // The number 5 is looked up as the text "5", so none of the three look-alike keys matches and
    // the default 10 stays.
    EXPECT_EQ(e->m_nFontSize, 10);
    e->m_mapBreakpoints.SetAt(L"5", L"33");
    e->LoadBreakpointData(5, 0);
    EXPECT_EQ(e->m_nFontSize, 33);
}

TEST(Breakpoints, StoreTwiceKeepsOneEntryWithTheLastValues)
{
    auto e = NewElement();
    // There is no 768 entry yet, so this only makes 768 current; the stores below file under it.
    e->LoadBreakpointData(768, 0);
    e->m_nFontSize = 12;
    e->StoreBreakpointData();
    e->m_nPlaylistPaddingBottom = 9;
    e->StoreBreakpointData();
    // The default "-1" and one "768": the second store replaced the first one's entry.
    EXPECT_EQ(e->m_mapBreakpoints.GetCount(), 2);
    EXPECT_EQ(Entry(*e, L"-1"), L"10|10|10|10|10|4|4|4|4");
    EXPECT_EQ(Entry(*e, L"768"), L"12|10|10|10|10|4|4|4|9");
}

TEST(Breakpoints, SwitchingBackRestoresFiledValuesOnly)
{
    auto e = NewElement();
    e->LoadBreakpointData(768, 0);
    e->m_nFontSize = 16;
    e->m_nPaddingLeft = -2;
    e->StoreBreakpointData();
    // The edits were filed under 768 alone, so "-1" still holds the defaults.
    e->LoadBreakpointData(-1, 0);
    EXPECT_EQ(e->m_nFontSize, 10);
    EXPECT_EQ(e->m_nPaddingLeft, 10);
    // Unfiled edits are not kept for the breakpoint that was current.
    e->m_nFontSize = 40;
    e->LoadBreakpointData(768, 0);
    e->LoadBreakpointData(-1, 0);
    EXPECT_EQ(e->m_nFontSize, 10);
    // The lowest int has no entry, so the sizes just loaded from "-1" stay and are filed under its
    // full decimal text.
    e->LoadBreakpointData(INT32_MIN, 0);
    e->StoreBreakpointData();
    EXPECT_EQ(Entry(*e, L"-2147483648"), L"10|10|10|10|10|4|4|4|4");
}
