/*
 * Turns a point size, the seek spacing and two paddings into the stacked pixel heights of the
 * player panel. The sums run in long long and are clamped only when stored, so large inputs cannot
 * overflow on the way.
 */
#include "web/LayoutSizes.h"

#include "platform/ClampToInt.h"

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
    sizes.nTimePx = ClampToInt(time);
    sizes.nTitlePx = ClampToInt(title);
    sizes.nSeekPx = ClampToInt(seek);
    sizes.nButtonPx = ClampToInt(button);
    // At 12 points, spacing 5 and both paddings 10 this is 32 + 24 + 12 + 10 + 10 + 10 = 98.
    sizes.nControlsHeight = ClampToInt(button + seek + time + spacing + paddingTop + paddingBottom);
    sizes.nTitleBottom = ClampToInt(titleBottom);
    sizes.nPlayerHeight = ClampToInt(titleBottom + 2LL * paddingTop);
    sizes.nControlsTopPadding = ClampToInt(button + paddingTop);
    return sizes;
}
