/*
 * Checks the SVG path texts of the player icons without drawing them. A small reader walks one
 * path, counts its sub-paths and closings and gathers the box around its points; the tests hold
 * those figures against the expected shape. Reading stops at the first thing the reader does not
 * know, so the box means something only for a well-formed path.
 */
#include "web/Icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

namespace
{
struct Outline
{
    int subPaths = 0;
    int closed = 0;
    // Starts inside out, so the first point sets all four bounds.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    bool wellFormed = true;
};

// Reads the absolute commands the icons use (M, L, Q, A, Z) and the points they name (end and control
// points; the dots' arcs end at their left and right extremes).
Outline Read(const wchar_t* d)
{
    Outline o;
    std::wstring s(d);
    size_t i = 0;
    auto number = [&](double& value)
    {
        while (i < s.size() && (s[i] == L' ' || s[i] == L','))
            ++i;
        size_t used = 0;
        try
        {
            // At the end of the text or at a letter stod throws, which the catch turns into a
            // failed read. On success i moves right behind the number.
            value = std::stod(s.substr(i), &used);
        }
        catch (...)
        {
            return false;
        }
        i += used;
        return true;
    };
    auto point = [&]()
    {
        double x, y;
        if (!number(x) || !number(y))
            return false;
        o.minX = std::min(o.minX, x), o.maxX = std::max(o.maxX, x);
        o.minY = std::min(o.minY, y), o.maxY = std::max(o.maxY, y);
        return true;
    };
    while (i < s.size())
    {
        // Only number() skips blanks and commas, so a blank before a command letter, or a second
        // pair of coordinates without its own letter, falls to the default case and ends the
        // reading.
        wchar_t command = s[i++];
        bool ok = true;
        switch (command)
        {
        case L'M':
            ++o.subPaths;
            ok = point();
            break;
        case L'L':
            ok = point();
            break;
        case L'Q':
            ok = point() && point();
            break;
        case L'A':
        {
            double rx, ry, rotation, large, sweep;
            // The five values before the end point are read only to get past them. The two flags
            // must stand apart: "1 0" is two numbers, "10" would be one.
            ok = number(rx) && number(ry) && number(rotation) && number(large) && number(sweep) && point();
            break;
        }
        case L'Z':
            ++o.closed;
            break;
        default:
            ok = false;
        }
        if (!ok)
        {
            o.wellFormed = false;
            break;
        }
    }
    return o;
}
} // namespace

TEST(Icons, ShapesInTheBox)
{
    struct Case
    {
        const char* name;
        const wchar_t* path;
        int subPaths;
        double minX, maxX; // the horizontal extent that the shape's description gives
    } cases[] = {
        {"toggle", kToggleIconPath, 6, 0, 1024}, {"previous", kPreviousIconPath, 1, 220, 805},
        {"play", kPlayIconPath, 1, 111, 914},    {"pause", kPauseIconPath, 2, 74, 951},
        {"next", kNextIconPath, 1, 220, 805},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Outline o = Read(c.path);
        ASSERT_TRUE(o.wellFormed);
        EXPECT_EQ(o.subPaths, c.subPaths);
        EXPECT_EQ(o.closed, c.subPaths) << "every sub-path is closed";
        EXPECT_EQ(o.minX, c.minX);
        EXPECT_EQ(o.maxX, c.maxX);
        EXPECT_GE(o.minY, 0);
        EXPECT_LE(o.maxY, 1024);
        // No quote, angle bracket or ampersand that would break the attribute it goes into.
        EXPECT_EQ(std::wstring(c.path).find_first_of(L"\"<>&"), std::wstring::npos);
    }
}

TEST(Icons, BarsAndTrianglesSpanTheirHeight)
{
    // The toggle icon is left to the looser height bounds in the test above.
    for (const wchar_t* path : {kPreviousIconPath, kPlayIconPath, kPauseIconPath, kNextIconPath})
    {
        Outline o = Read(path);
        EXPECT_EQ(o.minY, 73);
        EXPECT_EQ(o.maxY, 951);
    }
}
