/*
 * Checks the helpers that turn numbers and colours into style sheet text, split out a field or
 * blend two colours, by running tables of inputs against expected results. The tables sit in plain
 * functions, not in the test bodies, so that the last test can run four of them again while a
 * decimal-comma locale is in force. The rows use non-fatal checks, so a wrong row is reported with
 * its input and the remaining rows still run.
 */
#include "core/StyleValues.h"

#include "tests/support/Locales.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>

namespace
{
// INT_MIN is worth its row because its magnitude does not fit in an int: a conversion that negates
// first and then writes digits would overflow there.
void CheckIntToString()
{
    struct Case
    {
        int n;
        const wchar_t* text;
    } cases[] = {
        {-1, L"-1"},
        {0, L"0"},
        {7, L"7"},
        {10, L"10"},
        {1000000, L"1000000"},
        {-205, L"-205"},
        {INT_MAX, L"2147483647"},
        {INT_MIN, L"-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntToString(c.n), c.text) << c.n;
}

// Sizes between two steps take the next higher one: 13 gives the 19 of 14, and 29 to 36 give 48.
// Up to 6, negative sizes included, the answer stays 8. INT_MAX x 96 / 72 is 2863311529.33, so the
// product and even the quotient exceed an int.
void CheckPointSizeToPixelText()
{
    struct Case
    {
        int points;
        const wchar_t* text;
    } cases[] = {
        {INT_MIN, L"8"},
        {-5, L"8"},
        {0, L"8"},
        {6, L"8"},
        {7, L"9.3"},
        {8, L"11"},
        {9, L"12"},
        {10, L"13"},
        {11, L"15"},
        {12, L"16"},
        {13, L"19"},
        {14, L"19"},
        {15, L"21"},
        {16, L"21"},
        {17, L"24"},
        {18, L"24"},
        {19, L"27"},
        {20, L"27"},
        {21, L"29"},
        {22, L"29"},
        {23, L"32"},
        {24, L"32"},
        {25, L"35"},
        {26, L"35"},
        {27, L"37"},
        {28, L"37"},
        {29, L"48"},
        {36, L"48"},
        {37, L"64"},
        {48, L"64"},
        {49, L"96"},
        {72, L"96"},
        // Above the table: size x 96 / 72, the fraction dropped.
        {73, L"97"},
        {80, L"106"},
        {96, L"128"},
        {1000, L"1333"},
        {INT_MAX, L"2863311529"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointSizeToPixelText(c.points), c.text) << c.points;
}

// A COLORREF keeps red in its lowest byte, so the order turns round in the text: 0xFFAA46 has red
// 46, green AA and blue FF and reads #46AAFF. Digits are upper case and padded to two per channel.
void CheckColorToHex()
{
    struct Case
    {
        COLORREF color;
        const wchar_t* text;
    } cases[] = {
        {0xFEFEFE, L"#FEFEFE"},
        {0xFFAA46, L"#46AAFF"},
        {0x000000, L"#000000"},
        {0xFFFFFF, L"#FFFFFF"},
        {RGB(1, 2, 3), L"#010203"},
        {0x0C0B0A, L"#0A0B0C"},
        // The high byte is no part of the colour.
        {0xFF0C0B0A, L"#0A0B0C"},
        {0x01333333, L"#333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToHex(c.color), c.text) << std::hex << c.color;
}

// The opacity keeps two decimals even when they are zeros: 222 / 255 is 0.8706 and gives 0.87,
// while 1 / 255 is 0.0039 and gives 0.00.
void CheckColorToRgba()
{
    struct Case
    {
        COLORREF color;
        int alpha;
        const wchar_t* text;
    } cases[] = {
        {0x333333, 222, L"rgba(51,51,51,0.87)"},        {0x333333, 0, L"rgba(51,51,51,0.00)"},
        {0xFEFEFE, 25, L"rgba(254,254,254,0.10)"},      {0x333333, 111, L"rgba(51,51,51,0.44)"},
        {0x333333, 166, L"rgba(51,51,51,0.65)"},        {RGB(1, 2, 3), 255, L"rgba(1,2,3,1.00)"},
        {RGB(255, 0, 128), 1, L"rgba(255,0,128,0.00)"}, {0xFF333333, 222, L"rgba(51,51,51,0.87)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorToRgba(c.color, c.alpha), c.text) << c.alpha;

    // Every opacity is alpha / 255 to the nearest hundredth (no alpha lands on a tie).
    for (int alpha = 0; alpha <= 255; ++alpha)
    {
        // Rounds alpha x 100 / 255 in whole numbers: 222 gives (44400 + 255) / 510 = 87. A tie
        // would need alpha x 200 to be an odd multiple of 255, which an even number cannot be.
        int hundredths = (alpha * 200 + 255) / 510;
        wchar_t expected[32];
        // Built from two integers and a literal point, so the expected text stays the same under a
        // comma locale.
        swprintf(expected, 32, L"rgba(0,0,0,%d.%02d)", hundredths / 100, hundredths % 100);
        EXPECT_EQ(ColorToRgba(0, alpha), expected) << alpha;
    }
}

// The index counts from 0. An empty field and a missing one give the same empty text, so a caller
// cannot tell index 1 of "10||7" from index 5 of "10|4".
void CheckExtractField()
{
    struct Case
    {
        const wchar_t* text;
        int index;
        const wchar_t* field;
    } cases[] = {
        {L"10|4|7", 0, L"10"}, {L"10|4|7", 1, L"4"}, {L"10|4|7", 2, L"7"}, {L"10|4|7", 3, L""},
        {L"10||7", 1, L""},    {L"10|4", 5, L""},    {L"", 0, L""},        {L"", 3, L""},
        {L"a|b|", 2, L""},     {L"a|b|", 3, L""},    {L"abc", 0, L"abc"},  {L"|", 0, L""},
        {L"|", 1, L""},        {L"10|4", -1, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractField(c.text, c.index, L'|'), c.field) << ToUtf8(c.text) << " #" << c.index;
    EXPECT_EQ(ExtractField(L"1.25", 1, L'.'), L"25");
}

// The count is an upper limit: zeros at the end of the fraction go, and the point with them, so
// 1.999 at two decimals becomes 2.00 and then 2. Zeros of the whole part must stay, as in 10, 100
// and 1000.
void CheckFormatDecimal()
{
    struct Case
    {
        float value;
        int decimals;
        const wchar_t* text;
    } cases[] = {
        {1.2f, 2, L"1.2"},   {0.8f, 2, L"0.8"},     {2.0f, 2, L"2"},
        {10.0f, 1, L"10"},   {1.05f, 2, L"1.05"},   {3.0f, 0, L"3"},
        {100.0f, 2, L"100"}, {0.0f, 2, L"0"},       {0.001f, 2, L"0"},
        {1.999f, 2, L"2"},   {12.5f, 3, L"12.5"},   {-1.5f, 1, L"-1.5"},
        {1.75f, 1, L"1.8"},  {0.125f, 3, L"0.125"}, {1000.0f, 0, L"1000"},
        {2.5f, 0, L"2"},   // printf rounds an exact tie to the even digit
        {3.25f, -1, L"3"}, // a negative count is taken as none
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

// Weight is the share of the first colour out of 255, and the two products are divided separately.
// For FE over 33 at 166, 254 x 166 / 255 gives 165 and 51 x 89 / 255 gives 17, together 182 or B6.
void CheckBlendColor()
{
    struct Case
    {
        COLORREF a, b;
        int weight;
        COLORREF result;
    } cases[] = {
        {0xFEFEFE, 0x333333, 166, 0xB6B6B6},
        {0xFEFEFE, 0x333333, 153, 0xACACAC},
        {0xFEFEFE, 0xFEFEFE, 166, 0xFDFDFD}, // both quotients truncate
        {0xFEFEFE, 0x333333, 255, 0xFEFEFE},
        {0xFEFEFE, 0x333333, 0, 0x333333},
        {RGB(255, 0, 0), RGB(0, 0, 255), 128, RGB(128, 0, 127)},
        {RGB(10, 20, 30), RGB(200, 100, 50), 51, RGB(2 + 160, 4 + 80, 6 + 40)},
        {0xFF123456, 0xAB000000, 255, 0x123456}, // the high bytes never reach the result
        {0xFF123456, 0xAB654321, 0, 0x654321},
        // Weights beyond 0..255 act as the nearest bound instead of spilling into the next channel.
        {0x123456, 0x654321, 300, 0x123456},
        {0x123456, 0x654321, -1, 0x654321},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColor(c.a, c.b, c.weight), c.result)
            << std::hex << c.a << " " << c.b << " " << std::dec << c.weight;
}
} // namespace

TEST(StyleValues, IntToString)
{
    CheckIntToString();
}
TEST(StyleValues, PointSizeToPixelText)
{
    CheckPointSizeToPixelText();
}
TEST(StyleValues, ColorToHex)
{
    CheckColorToHex();
}
TEST(StyleValues, ColorToRgba)
{
    CheckColorToRgba();
}
TEST(StyleValues, ExtractField)
{
    CheckExtractField();
}
TEST(StyleValues, FormatDecimal)
{
    CheckFormatDecimal();
}
TEST(StyleValues, BlendColor)
{
    CheckBlendColor();
}

// The same tables while the user's locale writes numbers with a decimal comma.
TEST(StyleValues, TablesUnderACommaLocale)
{
    // Must stay in scope until the last check below has run.
    jktest::CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP()
            << "no locale with a decimal comma is installed (scripts/install-deps.sh makes de_DE.UTF-8)";
    CheckIntToString();
    CheckPointSizeToPixelText();
    CheckColorToRgba();
    CheckFormatDecimal();
}
