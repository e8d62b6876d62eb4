// The 140 named colours of the colour popup's grid, row by row (14 to a row).
#pragma once

#include "platform/CString.h"
#include "platform/WinTypes.h"

struct NAMED_COLOR
{
    COLORREF color;
    const wchar_t* name;
};

constexpr int kNamedColorCount = 140;
extern const NAMED_COLOR g_namedColors[kNamedColorCount];

// Index of the first entry with exactly that colour, or -1.
int FindNamedColor(COLORREF color);

// How the colour is told in words: the name of its entry, else its hex value "#RRGGBB"; "no colour"
// for CLR_DEFAULT.
CString DescribeColor(COLORREF color);
