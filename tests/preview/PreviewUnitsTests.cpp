#include "platform/DcUnits.h"
#include "preview/PreviewUnits.h"

#include <gtest/gtest.h>

namespace
{
TEST(PreviewUnits, PointsToPixelsTruncatesToTheFormulasPixels)
{
    struct Case
    {
        float points;
        int pixels;
    } cases[] = {
        {20, 26},             // 20 x 96 / 72 = 26.67, the control size of a 10-point font
        {18, 24},             // exactly 24: the single-precision 1/72 lies above 1/72, so no pixel is lost
        {3, 4},               // exactly 4
        {72, 96},             // one inch
        {1, 1},               // 1.33
        {0, 0},   {-20, -26}, // truncation goes toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(PointsToPixels(c.points)), c.pixels) << c.points << " points";
    // The result keeps the constant's single precision: 1/72 as a float is 0.013888889225..., not 1/72.
    EXPECT_GT(PointsToPixels(18), 24.0L);
    EXPECT_LT(PointsToPixels(18), 24.000001L);
}

TEST(PreviewUnits, ScaleToScreenDpiIsTheValueAt96AndMulDivElsewhere)
{
    struct Case
    {
        int value;
        int dpi;
        int result;
    } cases[] = {
        {13, 96, 13},
        {-2147483647 - 1, 96, -2147483647 - 1}, // untouched at 96, even where MulDiv would refuse it
        {-13, 120, -10},                        // -10.4
        {-20, 120, -16},                        // exactly -16
        {25, 192, 13},                          // 12.5: halves go away from zero
        {-25, 192, -13},
        {-16, 144, -11}, // -10.67
        {7, 0, -1},      // MulDiv's answer for a zero divisor
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleToScreenDpi(c.value, c.dpi), c.result) << c.value << " at " << c.dpi;
}

TEST(DcUnits, MulDivRoundsHalvesAwayFromZeroAndRefusesWhatDoesNotFit)
{
    struct Case
    {
        int a, b, c;
        int result;
    } cases[] = {
        {8, 96, 72, 11},  // 10.67
        {12, 96, 72, 16}, // exact
        {1, 1, 2, 1},     // 0.5 up
        {-1, 1, 2, -1},   // -0.5 away from zero
        {1, -1, 2, -1},
        {1, 1, -2, -1},                                   // negative divisor
        {-1, -1, -2, -1},                                 // 1 / -2 = -0.5
        {5, 1, 3, 2},                                     // 1.67
        {4, 1, 3, 1},                                     // 1.33
        {1, 2, 0, -1},                                    // no divisor
        {2147483647, 2, 1, -1},                           // too large
        {-2147483647, 2, 1, -1},                          // too small
        {2147483647, 2147483647, 2147483647, 2147483647}, // the 64-bit product fits
        {-2147483647, 1, 1, -2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " x " << c.b << " / " << c.c;
}
} // namespace
