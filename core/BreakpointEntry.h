// One breakpoint's sizes and their text form: nine decimal numbers joined by "|", filed in the
// element's breakpoint map under the breakpoint's number. The one list of the nine fields, used to
// store them, to bring them back and to write a breakpoint's overrides.
#pragma once

#include "core/QuillsiteExtension.h"

namespace breakpoint
{
constexpr int kFieldCount = 9;

// The nine sizes a breakpoint keeps, in the order of its stored entry.
struct Sizes
{
    int fontSize;
    int paddingLeft, paddingTop, paddingRight, paddingBottom;
    int playlistPaddingLeft, playlistPaddingTop, playlistPaddingRight, playlistPaddingBottom;
};

// Each field: its place in Sizes and the element's member that holds the current value.
struct Field
{
    int Sizes::*size;
    int CQuillsiteExtension::*member;
};
inline constexpr Field kFields[kFieldCount] = {
    {&Sizes::fontSize, &CQuillsiteExtension::m_nFontSize},
    {&Sizes::paddingLeft, &CQuillsiteExtension::m_nPaddingLeft},
    {&Sizes::paddingTop, &CQuillsiteExtension::m_nPaddingTop},
    {&Sizes::paddingRight, &CQuillsiteExtension::m_nPaddingRight},
    {&Sizes::paddingBottom, &CQuillsiteExtension::m_nPaddingBottom},
    {&Sizes::playlistPaddingLeft, &CQuillsiteExtension::m_nPlaylistPaddingLeft},
    {&Sizes::playlistPaddingTop, &CQuillsiteExtension::m_nPlaylistPaddingTop},
    {&Sizes::playlistPaddingRight, &CQuillsiteExtension::m_nPlaylistPaddingRight},
    {&Sizes::playlistPaddingBottom, &CQuillsiteExtension::m_nPlaylistPaddingBottom},
};

// The element's current sizes, and the element given sizes.
Sizes CurrentSizes(const CQuillsiteExtension& element);
void SetCurrentSizes(CQuillsiteExtension& element, const Sizes& sizes);

// The key under which a breakpoint's entry is filed: its number as "%d" writes it.
CString KeyOf(int breakpoint);
// The entry filed under exactly that key, if any.
bool FindEntry(const CMapStringToString& map, int breakpoint, CString& entry);
// The entry for the sizes: each as "%d" writes it, joined by "|".
CString FormatEntry(const Sizes& sizes);
// Gives each size whose field is present and not empty that field's integer value.
void ApplyEntry(const CString& entry, Sizes& sizes);
} // namespace breakpoint
