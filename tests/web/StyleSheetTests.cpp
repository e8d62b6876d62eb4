/*
 * Checks the full style sheet of an element, first as a whole against a stored fixture and then
 * rule by rule. Tests change settings on a new element, have its sheet parsed into rules and look
 * up declarations by selector and occurrence, because one selector can head several rules. The
 * rule count is asserted before such lookups, since occurrence numbers hold only while the set of
 * rules is the expected one. Turning the cover background off removes the first rule, which lowers
 * the total by one and renumbers the remaining rules with the bare #$ID$ selector.
 */
#include "tests/support/ModuleFixture.h"

#include "WebTestSupport.h"

#include <algorithm>
#include <map>
#include <set>

using webtest::Rule;

namespace
{
// The rules of the default sheet; without the cover background its first rule is left out.
constexpr size_t kRules = 61;

// A rule's selector as one text: its selector lines without their trailing blanks, joined by blanks.
std::wstring SelectorOf(const Rule& rule)
{
    // The lines "#$ID$:before," and "#$ID$:after " give "#$ID$:before, #$ID$:after". Without the
    // trailing blanks a lookup need not know about them; the test of those blanks reads the raw
    // lines instead.
    std::wstring text;
    for (std::wstring line : rule.selectors)
    {
        while (!line.empty() && line.back() == L' ')
            line.pop_back();
        text += (text.empty() ? L"" : L" ") + line;
    }
    return text;
}

// The occurrence-th rule (from 1) with this selector. Rules are found by what they select, so a
// rule added elsewhere in the sheet moves none of the expectations.
const Rule& RuleFor(const std::vector<Rule>& rules, const std::wstring& selector, int occurrence = 1)
{
    // Returned when nothing matches, so the caller gets a valid reference and the failure noted
    // below does not stop the test. A reference to a match points into rules, which must therefore
    // outlive it.
    static const Rule kNone;
    int seen = 0;
    // The count goes up only on a selector match, as && skips the increment otherwise, so
    // occurrence 2 means the second rule with that selector, not the second rule looked at.
    for (const Rule& rule : rules)
        if (SelectorOf(rule) == selector && ++seen == occurrence)
            return rule;
    ADD_FAILURE() << "no rule " << ToUtf8(selector) << " (occurrence " << occurrence << ")";
    return kNone;
}

// Compares whole declarations, value and semicolon included, so it can tell apart two declarations
// of the same property in one rule.
bool HasDeclaration(const Rule& rule, const std::wstring& declaration)
{
    return std::find(rule.declarations.begin(), rule.declarations.end(), declaration) !=
           rule.declarations.end();
}

int CountOpeningLines(const CString& sheet)
{
    // Counts braces standing alone on a line, without ParseRules(), so the number of rules is also
    // checked on the raw text.
    int count = 0;
    for (const std::wstring& line : webtest::SplitLines(sheet))
        count += line == L"{";
    return count;
}

// The default sheet with the cover background off: rule 1 gone and the panels opaque.
CString ExpectedWithoutCover()
{
    CString text = webtest::ReadFixture("default-sheet.txt");
    const CString rule1 =
        webtest::Lines({L"#$ID$", L"{", L"   background-position: center center;",
                        L"   background-repeat: no-repeat;", L"   background-size: cover;", L"}"});
    // The rule has to stand at the very start, because the Mid() below cuts by length alone.
    EXPECT_EQ(text.Find(rule1), 0);
    text = text.Mid(rule1.GetLength());
    // The whole line with its CR LF is searched, so the gradient's background declaration, which
    // uses the same colour, is passed over.
    const wchar_t* translucent = L"   background: rgba(51,51,51,0.87);\r\n";
    // Rule 10 takes the background colour, rules 23 and 33 the playlist background.
    for (const wchar_t* opaque :
         {L"   background: #333333;\r\n", L"   background: #292929;\r\n", L"   background: #292929;\r\n"})
    {
        // Each round finds the first line that is still translucent, so the replacements must be
        // listed in the order of the rules: 10, 23, 33.
        int at = text.Find(translucent);
        EXPECT_GE(at, 0);
        text = text.Left(at) + opaque + text.Mid(at + int(wcslen(translucent)));
    }
    // A fourth panel with this background would be left over here and fail.
    EXPECT_LT(text.Find(translucent), 0);
    return text;
}
} // namespace

TEST(StyleSheet, DefaultSettings)
{
    auto element = jktest::NewElement();
    CString sheet = element->GetCSS();
    webtest::ExpectSameText(sheet, webtest::ReadFixture("default-sheet.txt"));
    // Ties kRules to the real sheet; other tests take the number as given.
    EXPECT_EQ(CountOpeningLines(sheet), int(kRules));
}

TEST(StyleSheet, DefaultSettingsUnderACommaLocale)
{
    // With a decimal comma in force, a locale-dependent conversion would write 0,87, and
    // rgba(51,51,51,0,87) has one value too many for CSS. The fixture is the same as without the
    // locale.
    webtest::CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP()
            << "no locale with a decimal comma is installed (scripts/install-deps.sh makes de_DE.UTF-8)";
    auto element = jktest::NewElement();
    webtest::ExpectSameText(element->GetCSS(), webtest::ReadFixture("default-sheet.txt"));
}

TEST(StyleSheet, WithoutCoverBackground)
{
    auto element = jktest::NewElement();
    element->m_bCoverBackground = 0;
    CString sheet = element->GetCSS();
    EXPECT_EQ(webtest::SplitLines(sheet).front(), L"#$ID$ *");
    EXPECT_EQ(CountOpeningLines(sheet), int(kRules) - 1);
    webtest::ExpectSameText(sheet, ExpectedWithoutCover());
}

TEST(StyleSheet, LastLineClosesTheLastSeekRule)
{
    // Both settings, because leaving out the first rule must not disturb the end of the sheet.
    for (int cover : {1, 0})
    {
        auto element = jktest::NewElement();
        element->m_bCoverBackground = cover;
        CString sheet = element->GetCSS();
        EXPECT_EQ(sheet.Right(3), L"}\r\n");
        std::vector<Rule> rules = webtest::ParseRules(sheet);
        ASSERT_FALSE(rules.empty());
        // Compared with its trailing blank, as ParseRules() keeps selector lines as written.
        EXPECT_EQ(rules.back().selectors.back(), L"#$ID$ .seek:hover input.range[type=range]::-ms-thumb ");
        EXPECT_EQ(rules.back().declarations.back(), L"height: 0.75em;");
    }
}

// Only the last selector line of these rules ends in a blank; no other line of the sheet does.
TEST(StyleSheet, BlanksAtTheEndsOfSelectorLines)
{
    // Keyed by selector and occurrence, because rules with the same selector differ: the first
    // .player rule ends in a blank, the second and third do not. The selectors are joined as
    // SelectorOf() does it, so they show no trailing blank here themselves.
    const std::set<std::pair<std::wstring, int>> withBlank = {
        {L"#$ID$ .player", 1},
        {L"#$ID$ .play:before, #$ID$ .pause:before, #$ID$ .prev:before, #$ID$ .next:before, #$ID$ "
         L".toggle:before",
         1},
        {L"#$ID$ .play:hover, #$ID$ .pause:hover, #$ID$ .prev:hover, #$ID$ .next:hover, #$ID$ .toggle:hover",
         1},
        {L"#$ID$ .current-time, #$ID$ .duration-time", 1},
        {L"#$ID$ .current-time", 1},
        {L"#$ID$ .playlist li, #$ID$ .playlist a[href]:link, #$ID$ .playlist a[href]:active, #$ID$ .playlist "
         L"a[href]:visited",
         1},
        {L"#$ID$ .playlist a[href]:focus, #$ID$ .playlist a[href]:hover", 1},
        {L"#$ID$:after, #$ID$:before", 1},
        {L"#$ID$:before", 1},
        {L"#$ID$:after", 1},
        {L"#$ID$:before, #$ID$:after", 1},
        {L"#$ID$ .current-time, #$ID$ .duration-time", 2},
        {L"#$ID$.list-visible .player", 1},
        {L"#$ID$ .player, #$ID$ .playlist", 1},
        {L"#$ID$ .playlist ol", 2},
        {L"#$ID$ input.range[type=range]:focus", 1},
        {L"#$ID$ input.range[type=range]::-webkit-slider-runnable-track", 1},
        {L"#$ID$ input.range[type=range]::-webkit-slider-thumb", 1},
        {L"#$ID$ .seek.active input.range[type=range]::-webkit-slider-thumb, #$ID$ .seek:hover "
         L"input.range[type=range]::-webkit-slider-thumb",
         1},
        {L"#$ID$ input.range[type=range]::-moz-range-track", 1},
        {L"#$ID$ input.range[type=range]::-moz-range-thumb", 1},
        {L"#$ID$ .seek.active input.range[type=range]::-moz-range-thumb, #$ID$ .seek:hover "
         L"input.range[type=range]::-moz-range-thumb, input.range[type=range]::-moz-range-thumb:hover",
         1},
        {L"#$ID$ input.range[type=range]::-ms-track", 1},
        {L"#$ID$ input.range[type=range]::-ms-fill-lower", 1},
        {L"#$ID$ input.range[type=range]::-ms-fill-upper", 1},
        {L"#$ID$ input.range[type=range]::-ms-thumb", 1},
        {L"#$ID$ .seek.active input.range[type=range]::-ms-thumb, #$ID$ .seek:hover "
         L"input.range[type=range]::-ms-thumb",
         1},
    };
    auto element = jktest::NewElement();
    CString sheet = element->GetCSS();
    std::vector<Rule> rules = webtest::ParseRules(sheet);
    ASSERT_EQ(rules.size(), kRules);
    std::map<std::wstring, int> occurrences;
    for (const Rule& rule : rules)
    {
        std::wstring selector = SelectorOf(rule);
        // operator[] starts a new selector at 0, so the increment gives 1 for its first rule. It
        // has to run once for each rule, listed or not, or later occurrences would be numbered
        // wrong.
        bool endsInBlank = withBlank.count({selector, ++occurrences[selector]}) != 0;
        std::string n = ToUtf8(selector);
        for (size_t i = 0; i < rule.selectors.size(); ++i)
        {
            const std::wstring& line = rule.selectors[i];
            bool blank = !line.empty() && line.back() == L' ';
            bool expected = i + 1 == rule.selectors.size() && endsInBlank;
            EXPECT_EQ(blank, expected)
                << "rule " << n << " selector line " << i + 1 << ": [" << ToUtf8(line) << "]";
            // The size check keeps the index below from running under 0 when the line is a single
            // blank.
            if (blank && line.size() > 1)
            {
                EXPECT_NE(line[line.size() - 2], L' ') << "rule " << n << ": more than one blank";
            }
        }
        for (const std::wstring& d : rule.declarations)
            EXPECT_NE(d.back(), L' ') << "rule " << n << ": [" << ToUtf8(d) << "]";
    }
}

TEST(StyleSheet, ComputedSizesAcrossFontSizes)
{
    struct Case
    {
        // Inputs of the size computation. Settings not named here keep their defaults, such as the
        // 10px left and right paddings expected below.
        int fontSize, seekSpacing, paddingTop, paddingBottom;
        // Text, because it is not always whole: size 7 gives 9.3. Nor is it a plain multiple of
        // the size, since 0 gives 8.
        const wchar_t* pixelFont;
        // For the first row nTimePx is 10, nTitlePx 16, nSeekPx 20 and nButtonPx 26, fractions
        // dropped. Controls: 26+20+10, twice the spacing and both paddings make 96. Title bottom:
        // 16+26+20+10, twice the spacing and the bottom padding make 102. Player: 102 plus twice
        // the top padding is 122.
        int buttonPx, controlsHeight, titleBottom, playerHeight;
    } cases[] = {
        // Worked out from nTimePx = size x 16/15, nTitlePx = x 8/5, nSeekPx = x 2, nButtonPx = x 8/3.
        {10, 10, 10, 10, L"13", 26, 96, 102, 122},
        {6, 10, 10, 10, L"8", 16, 74, 73, 93},
        {7, 10, 10, 10, L"9.3", 18, 79, 80, 100},
        {9, 10, 10, 10, L"12", 24, 91, 95, 115},
        {12, 10, 10, 10, L"16", 32, 108, 117, 137},
        {36, 10, 10, 10, L"48", 96, 246, 293, 313},
        {72, 10, 10, 10, L"96", 192, 452, 557, 577},
        {80, 10, 10, 10, L"106", 213, 498, 616, 636},
        // The top and bottom paddings and the seek spacing enter differently.
        {10, 5, 3, 7, L"13", 26, 76, 89, 95},
        {0, 0, 0, 0, L"8", 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        auto element = jktest::NewElement();
        element->m_nFontSize = c.fontSize;
        element->m_nSeekSpacing = c.seekSpacing;
        element->m_nPaddingTop = c.paddingTop;
        element->m_nPaddingBottom = c.paddingBottom;
        std::vector<Rule> rules = webtest::ParseRules(element->GetCSS());
        ASSERT_EQ(rules.size(), kRules);
        auto px = [](int n) { return std::to_wstring(n) + L"px;"; };
        SCOPED_TRACE(testing::Message() << "font size " << c.fontSize);
        // Occurrence 2, as the first rule for the bare selector is the cover background's.
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$", 2), L"font-size"),
                  L"font-size: " + std::wstring(c.pixelFont) + L"px;");
        // The negative margin equals the height, whatever the size. For height 0 the expected text
        // is -0px.
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .player", 3), L"margin-top"),
                  L"margin-top: -" + px(c.playerHeight));
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .player", 3), L"height"),
                  L"height: " + px(c.playerHeight));
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .title", 2), L"bottom"),
                  L"bottom: " + px(c.titleBottom));
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .controls"), L"height"),
                  L"height: " + px(c.controlsHeight));
        // Two blanks after the colon; the top padding makes room for the buttons.
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .controls"), L"padding"),
                  L"padding:  " + std::to_wstring(c.buttonPx + c.paddingTop) + L"px 10px " +
                      std::to_wstring(c.paddingBottom) + L"px 10px;");
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .playlist", 2), L"padding-top"),
                  L"padding-top: " + px(c.controlsHeight));
        EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$.list-visible .player"), L"top"),
                  L"top: " + px(c.controlsHeight));
    }
}

// Every colour distinct, so that a value in the wrong place shows.
TEST(StyleSheet, EachSettingReachesItsDeclarations)
{
    auto element = jktest::NewElement();
    CQuillsiteExtension& e = *element;
    // RGB() stores red in the lowest byte, so this value is 0x302010 as a number. The three
    // channels differ in each colour, which makes swapped channels show as well.
    e.m_clrBackground = RGB(0x10, 0x20, 0x30);
    // The hover colour of the buttons mixes this colour with the background at 166 and 89 parts of
    // 255, each product cut to a whole number before adding. For red, 104.8 and 5.6 give 109,
    // where cutting the sum would give 110.
    e.m_clrText = RGB(0xA1, 0xA2, 0xA3);
    e.m_clrPlaylistBackground = RGB(0xB1, 0xB2, 0xB3);
    e.m_clrPlaylistBackgroundHover = RGB(0xC1, 0xC2, 0xC3);
    e.m_clrPlaylistText = RGB(0xD1, 0xD2, 0xD3);
    e.m_clrPlaylistTextHover = RGB(0xE1, 0xE2, 0xE3);
    e.m_clrSeekTrack = RGB(0xF1, 0xF2, 0xF3);
    e.m_clrSeekThumb = RGB(0x81, 0x82, 0x83);
    e.m_clrSeekThumbHover = RGB(0x91, 0x92, 0x93);
    e.m_clrBorder = RGB(0x71, 0x72, 0x73);
    // The gradient takes half and three quarters of this as whole numbers: 25.5 becomes 25 and
    // 38.25 becomes 38.
    e.m_nBackgroundAlpha = 51;
    e.m_nBorderWidth = 3;
    e.m_nBorderRadius = 7;
    e.m_nSeekSpacing = 5;
    // The eight paddings differ from each other, so a side in the wrong place shows in the top,
    // right, bottom, left order of CSS.
    e.m_nPaddingLeft = 1;
    e.m_nPaddingTop = 2;
    e.m_nPaddingRight = 3;
    e.m_nPaddingBottom = 4;
    e.m_nPlaylistPaddingLeft = 5;
    e.m_nPlaylistPaddingTop = 6;
    e.m_nPlaylistPaddingRight = 7;
    e.m_nPlaylistPaddingBottom = 8;
    e.m_strFontName = L"Segoe UI";
    e.m_nFontSize = 12;

    // Sizes: nTimePx 12, nTitlePx 19, nSeekPx 24, nButtonPx 32; controls 32+24+12+10+2+4 = 84,
    // title bottom 19+32+24+12+10+4 = 101, player 101+4 = 105. Alpha 51 is 0.20, 25 is 0.10, 38 is 0.15.
    // Hover colour per channel: 161*166/255 + 16*89/255 = 104+5, 105+11, 106+16 = #6D747A.
    struct Expect
    {
        // Written as SelectorOf() returns it, on one line and without trailing blanks.
        const wchar_t* selector;
        int occurrence;
        const wchar_t* declaration;
    } expectations[] = {
        {L"#$ID$", 2, L"border: 3px solid #717273;"},
        {L"#$ID$", 2, L"border-radius: 7px;"},
        {L"#$ID$", 2, L"color: #A1A2A3;"},
        {L"#$ID$", 2, L"font-family: \"Segoe UI\";"},
        {L"#$ID$", 2, L"font-size: 16px;"},
        {L"#$ID$ .player", 1, L"background: rgba(16,32,48,0.20);"},
        {L"#$ID$ .play:hover, #$ID$ .pause:hover, #$ID$ .prev:hover, #$ID$ .next:hover, #$ID$ .toggle:hover",
         1, L"color: #6D747A;"},
        {L"#$ID$ .play:hover:before, #$ID$ .pause:hover:before, #$ID$ .prev:hover:before, #$ID$ "
         L".next:hover:before, #$ID$ .toggle:hover:before",
         1, L"background-color: rgba(161,162,163,0.10);"},
        {L"#$ID$ .seek", 1, L"margin: 5px 0;"},
        {L"#$ID$ .playlist", 1, L"color: #D1D2D3;"},
        {L"#$ID$ .playlist ol", 1, L"background: rgba(16,32,48,0.20);"},
        {L"#$ID$ .playlist ol", 1, L"padding: 2px 3px 4px 1px;"},
        {L"#$ID$ .playlist a", 1, L"padding: 6px 7px 8px 5px;"},
        {L"#$ID$ .playlist li, #$ID$ .playlist a[href]:link, #$ID$ .playlist a[href]:active, #$ID$ .playlist "
         L"a[href]:visited",
         1, L"color: #D1D2D3;"},
        {L"#$ID$ .playlist a[href]:focus, #$ID$ .playlist a[href]:hover", 1,
         L"background-color: rgba(193,194,195,0.20);"},
        {L"#$ID$ .playlist a[href]:focus, #$ID$ .playlist a[href]:hover", 1, L"color: #E1E2E3;"},
        {L"#$ID$ .playlist li.active a[href]", 1, L"background-color: rgba(193,194,195,0.20);"},
        {L"#$ID$ .playlist li.active a[href]", 1, L"color: #E1E2E3;"},
        {L"#$ID$ .player", 2, L"padding: 2px 3px 4px 1px;"},
        {L"#$ID$ .player", 3, L"margin-top: -105px;"},
        {L"#$ID$ .player", 3, L"height: 105px;"},
        {L"#$ID$ .title", 2, L"bottom: 101px;"},
        {L"#$ID$ .controls", 1, L"color: #A1A2A3;"},
        {L"#$ID$ .controls", 1, L"border-radius: 7px 7px 0 0;"},
        {L"#$ID$ .controls", 1, L"height: 84px;"},
        {L"#$ID$ .controls", 1, L"padding:  34px 3px 4px 1px;"},
        {L"#$ID$ .play-pause, #$ID$ .prev, #$ID$ .next, #$ID$ .toggle", 1, L"top: 2px;"},
        {L"#$ID$ .playlist", 2, L"padding-top: 84px;"},
        {L"#$ID$.list-visible .player", 1, L"top: 84px;"},
        {L"#$ID$ .playlist ol", 2, L"padding-top: 2px;"},
        {L"#$ID$ input.range[type=range]::-webkit-slider-runnable-track", 1, L"background-color: #F1F2F3;"},
        {L"#$ID$ input.range[type=range]::-webkit-slider-thumb", 1, L"background-color: #818283;"},
        {L"#$ID$ .seek.active input.range[type=range]::-webkit-slider-thumb, #$ID$ .seek:hover "
         L"input.range[type=range]::-webkit-slider-thumb",
         1, L"background-color: #919293;"},
        {L"#$ID$ input.range[type=range]::-moz-range-track", 1, L"background-color: #F1F2F3;"},
        {L"#$ID$ input.range[type=range]::-moz-range-track", 1, L"border: 0 solid #fefefe;"},
        {L"#$ID$ input.range[type=range]::-moz-range-thumb", 1, L"background-color: #818283;"},
        {L"#$ID$ input.range[type=range]::-moz-range-thumb", 1, L"border: 0 solid #818283;"},
        {L"#$ID$ .seek.active input.range[type=range]::-moz-range-thumb, #$ID$ .seek:hover "
         L"input.range[type=range]::-moz-range-thumb, input.range[type=range]::-moz-range-thumb:hover",
         1, L"background-color: #919293;"},
        {L"#$ID$ input.range[type=range]::-ms-track", 1, L"background-color: #F1F2F3;"},
        {L"#$ID$ input.range[type=range]::-ms-fill-lower", 1, L"background-color: #F1F2F3;"},
        {L"#$ID$ input.range[type=range]::-ms-fill-upper", 1, L"background-color: #F1F2F3;"},
        {L"#$ID$ input.range[type=range]::-ms-thumb", 1, L"background-color: #818283;"},
        {L"#$ID$ .seek.active input.range[type=range]::-ms-thumb, #$ID$ .seek:hover "
         L"input.range[type=range]::-ms-thumb",
         1, L"background-color: #919293;"},
    };
    // Has to stay a named variable, because RuleFor() hands out references into it.
    std::vector<Rule> rules = webtest::ParseRules(e.GetCSS());
    ASSERT_EQ(rules.size(), kRules);
    for (const Expect& x : expectations)
        EXPECT_TRUE(HasDeclaration(RuleFor(rules, x.selector, x.occurrence), x.declaration))
            << ToUtf8(x.selector) << ": " << ToUtf8(x.declaration);
    // Rule 33: the plain colour first, then the gradient.
    const Rule panel = RuleFor(rules, L"#$ID$ .player", 2);
    // The lines below index positions 6 and 7, so a shorter rule has to stop the test here.
    ASSERT_EQ(panel.declarations.size(), 8u);
    // A browser uses the last background it understands, so this colour remains where the gradient
    // is not supported, and the order of the two matters.
    EXPECT_EQ(panel.declarations[6], L"background: rgba(16,32,48,0.20);");
    EXPECT_EQ(panel.declarations[7],
              L"background: linear-gradient(to bottom, rgba(16,32,48,0.00) 0%, "
              L"rgba(16,32,48,0.10) 20%, rgba(16,32,48,0.15) 50%, rgba(16,32,48,0.20) 100%);");

    // Without the cover: rule 10 opaque in the background colour, rules 23 and 33 in the playlist's.
    e.m_bCoverBackground = 0;
    // This assignment replaces the old rules, and references into them end here. panel is a copy
    // and still holds the gradient for the comparison below.
    rules = webtest::ParseRules(e.GetCSS());
    ASSERT_EQ(rules.size(), kRules - 1);
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .player"), L"background"), L"background: #102030;");
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .playlist ol"), L"background"),
              L"background: #B1B2B3;");
    // The removed rule had the bare #$ID$ selector, so .player keeps its numbering and occurrence
    // 2 is the same panel as before.
    const Rule& opaquePanel = RuleFor(rules, L"#$ID$ .player", 2);
    ASSERT_EQ(opaquePanel.declarations.size(), 8u);
    EXPECT_EQ(opaquePanel.declarations[6], L"background: #B1B2B3;");
    // Turning the cover off replaces the plain colour only; the gradient keeps its opacity steps
    // and the background colour.
    EXPECT_EQ(opaquePanel.declarations[7], panel.declarations[7]);
    // The opacity still sets the hovered and the current entry.
    EXPECT_TRUE(
        HasDeclaration(RuleFor(rules, L"#$ID$ .playlist a[href]:focus, #$ID$ .playlist a[href]:hover"),
                       L"background-color: rgba(193,194,195,0.20);"));
    EXPECT_TRUE(HasDeclaration(RuleFor(rules, L"#$ID$ .playlist li.active a[href]"),
                               L"background-color: rgba(193,194,195,0.20);"));
}

TEST(StyleSheet, GradientSteps)
{
    struct Case
    {
        // Worked for 222: half is 111, and 111/255 shows as 0.44; three quarters are 166.5, cut to
        // 166, which shows as 0.65; the full 222 shows as 0.87. The first step is 0.00 whatever
        // the value.
        int alpha;
        const wchar_t* gradient;
    } cases[] = {
        // 1 / 2 and 1 * 3 / 4 are 0, and 1/255 rounds to 0.00.
        {1, L"rgba(51,51,51,0.00) 0%, rgba(51,51,51,0.00) 20%, rgba(51,51,51,0.00) 50%, rgba(51,51,51,0.00) "
            L"100%"},
        {222, L"rgba(51,51,51,0.00) 0%, rgba(51,51,51,0.44) 20%, rgba(51,51,51,0.65) 50%, "
              L"rgba(51,51,51,0.87) 100%"},
        // 127/255 and 191/255.
        {255, L"rgba(51,51,51,0.00) 0%, rgba(51,51,51,0.50) 20%, rgba(51,51,51,0.75) 50%, "
              L"rgba(51,51,51,1.00) 100%"},
        {0, L"rgba(51,51,51,0.00) 0%, rgba(51,51,51,0.00) 20%, rgba(51,51,51,0.00) 50%, rgba(51,51,51,0.00) "
            L"100%"},
    };
    for (const Case& c : cases)
    {
        auto element = jktest::NewElement();
        element->m_nBackgroundAlpha = c.alpha;
        std::vector<Rule> rules = webtest::ParseRules(element->GetCSS());
        ASSERT_EQ(rules.size(), kRules);
        const Rule& panel = RuleFor(rules, L"#$ID$ .player", 2);
        ASSERT_EQ(panel.declarations.size(), 8u);
        EXPECT_EQ(panel.declarations[7],
                  L"background: linear-gradient(to bottom, " + std::wstring(c.gradient) + L");")
            << c.alpha;
    }
}

TEST(StyleSheet, FontNameGoesInUnchanged)
{
    auto element = jktest::NewElement();
    element->m_strFontName = L"B\u00e4ckerei \"Sans\"; x";
    std::vector<Rule> rules = webtest::ParseRules(element->GetCSS());
    ASSERT_EQ(rules.size(), kRules);
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$", 2), L"font-family"),
              L"font-family: \"B\u00e4ckerei \"Sans\"; x\";");
}

TEST(StyleSheet, ZeroBorderAndOpacityStillDeclared)
{
    auto element = jktest::NewElement();
    // A zero width still writes the whole border declaration, with the default border colour,
    // instead of leaving it out.
    element->m_nBorderWidth = 0;
    // Zero opacity stays in the rgba form as 0.00; it does not switch to the plain colour used
    // when the cover is off.
    element->m_nBackgroundAlpha = 0;
    std::vector<Rule> rules = webtest::ParseRules(element->GetCSS());
    ASSERT_EQ(rules.size(), kRules);
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$", 2), L"border"), L"border: 0px solid #292929;");
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .player"), L"background"),
              L"background: rgba(51,51,51,0.00);");
}

TEST(StyleSheet, UsesTheBreakpointLastLoaded)
{
    auto element = jktest::NewElement();
    element->m_mapBreakpoints.SetAt(L"480", L"12|1|2|3|4|5|6|7|8");
    // After this call the sheet follows the entry. GetBreakPointCSS(), by contrast, reads an entry
    // and leaves the element's settings as they are.
    element->LoadBreakpointData(480, 0);
    std::vector<Rule> rules = webtest::ParseRules(element->GetCSS());
    ASSERT_EQ(rules.size(), kRules);
    // Font size 12 gives 16px. The defaults would have given 13px here and paddings of 10 and 4
    // below.
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$", 2), L"font-size"), L"font-size: 16px;");
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .playlist ol"), L"padding"),
              L"padding: 2px 3px 4px 1px;");
    EXPECT_EQ(webtest::Declaration(RuleFor(rules, L"#$ID$ .playlist a"), L"padding"),
              L"padding: 6px 7px 8px 5px;");
}
