// The small functions that turn settings values into the exact text of the style sheets.
// None keeps state or fails; numbers always use "." as the decimal point, whatever the locale.
#pragma once

#include "platform/CString.h"

// n in decimal as "%d" writes it: a minus sign when negative, no leading zeros, no padding.
CString IntToString(int n);

// The pixel size, without unit, for a font size in points: the browsers' table up to 72 points,
// above that size x 96 / 72 with the fraction dropped.
CString PointSizeToPixelText(int pointSize);

// "#" and six upper-case hexadecimal digits for red, green and blue; the high byte is ignored.
CString ColorToHex(COLORREF color);

// "rgba(r,g,b,a.aa)" with the opacity alpha / 255 to two decimals; the high byte is ignored.
CString ColorToRgba(COLORREF color, int alpha);

// Field index of text cut at every separator, or empty text when there are fewer fields.
CString ExtractField(const wchar_t* text, int index, wchar_t separator);

// value rounded to decimals places, without trailing zeros after the point or a trailing point.
CString FormatDecimal(float value, int decimals);

// Per channel (a x weight) / 255 + (b x (255 - weight)) / 255, each quotient truncated; weight 255 gives a.
COLORREF BlendColor(COLORREF a, COLORREF b, int weight);
