// Point sizes and dpi scaling of the design-view preview.
#pragma once

// points × 96 × (1/72 as a single-precision constant); callers truncate. That constant lies a little above
// 1/72, so sizes that convert to whole pixels (multiples of 3 points) do not truncate one pixel short.
long double PointsToPixels(float points);

// The value itself at 96 dpi, otherwise value × 96 ÷ dpi rounded to the nearest integer (MulDiv).
int ScaleToScreenDpi(int value, int dpi);
