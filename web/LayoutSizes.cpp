#include "web/LayoutSizes.h"

#include <climits>

namespace
{
// Sizes from a damaged project can be absurd; they saturate instead of overflowing.
int Saturate(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}
} // namespace

LayoutSizes ComputeLayoutSizes(int fontSize, int seekSpacing, int paddingTop, int paddingBottom)
{
    // The point size times 0.8, 1.2, 1.5 and 2, at 96 pixels per 72 points, the fraction dropped.
    const long long points = fontSize;
    const long long time = points * 16 / 15;
    const long long title = points * 8 / 5;
    const long long seek = points * 2;
    const long long button = points * 8 / 3;
    const long long spacing = 2LL * seekSpacing;
    const long long titleBottom = title + button + seek + time + spacing + paddingBottom;

    LayoutSizes sizes;
    sizes.nTimePx = Saturate(time);
    sizes.nTitlePx = Saturate(title);
    sizes.nSeekPx = Saturate(seek);
    sizes.nButtonPx = Saturate(button);
    sizes.nControlsHeight = Saturate(button + seek + time + spacing + paddingTop + paddingBottom);
    sizes.nTitleBottom = Saturate(titleBottom);
    sizes.nPlayerHeight = Saturate(titleBottom + 2LL * paddingTop);
    sizes.nControlsTopPadding = Saturate(button + paddingTop);
    return sizes;
}
