// The text form of one breakpoint's sizes: nine decimal numbers joined by "|".
#pragma once

#include "platform/CMapStringToString.h"

namespace breakpoint
{
constexpr int kFieldCount = 9;

// The key under which a breakpoint's entry is filed: its number as "%d" writes it.
CString KeyOf(int breakpoint);
// The entry filed under exactly that key, if any.
bool FindEntry(const CMapStringToString& map, int breakpoint, CString& entry);
// Gives each target whose field is present and not empty that field's integer value.
void ApplyEntry(const CString& entry, int* const (&targets)[kFieldCount]);
} // namespace breakpoint
