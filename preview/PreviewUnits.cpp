/*
 * Converts point sizes to pixels at 96 dpi and brings values from another dpi to 96.
 */
#include "preview/PreviewUnits.h"

#include "platform/DcUnits.h"

long double PointsToPixels(float points)
{
    const float perPoint = 1.0f / 72.0f;
    return static_cast<long double>(points) * 96 * static_cast<long double>(perPoint);
}

int ScaleToScreenDpi(int value, int dpi)
{
    if (dpi == 96)
        return value;
    // At 144 dpi, 30 becomes 20.
    return MulDiv(value, 96, dpi);
}
