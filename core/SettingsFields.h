// The settings fields of the element's record, one row each: its member, its kind, the default a
// new element starts with, its item number in the stored block, and the Settings page control that
// edits it. The defaults, the stored block (both ways), qshost's `set` and the editor's copy in and
// out all read this one list; the member's name is also the name `set` knows it by. The record and
// the Settings page keep their members by name, so a field is added here, to both classes, to the
// page's template and to the style sheet that uses it.
#pragma once

#include "core/QuillsiteExtension.h"
#include "res/ResourceIds.h"

// The list, in stored order: EDITED(member, default, item, control) for a field the Settings page
// edits, HIDDEN(member, default, item) for one it does not show. Each caller defines the two.
#define JUKELET_SETTINGS_FIELDS(EDITED, HIDDEN)                                                              \
    EDITED(m_strFontName, L"Arial", 3, IDC_FONT_NAME)                                                        \
    EDITED(m_nFontSize, 10, 4, IDC_FONT_SIZE)                                                                \
    EDITED(m_clrBackground, RGB(0x33, 0x33, 0x33), 5, IDC_BACKGROUND)                                        \
    EDITED(m_clrText, RGB(0xFE, 0xFE, 0xFE), 6, IDC_TEXT)                                                    \
    EDITED(m_clrPlaylistBackground, RGB(0x29, 0x29, 0x29), 7, IDC_PLAYLIST_BACKGROUND)                       \
    EDITED(m_clrPlaylistBackgroundHover, RGB(0x33, 0x33, 0x33), 8, IDC_PLAYLIST_BACKGROUND_HOVER)            \
    EDITED(m_clrPlaylistText, RGB(0xC9, 0xC9, 0xC9), 9, IDC_PLAYLIST_TEXT)                                   \
    EDITED(m_clrPlaylistTextHover, RGB(0xFE, 0xFE, 0xFE), 10, IDC_PLAYLIST_TEXT_HOVER)                       \
    EDITED(m_clrBorder, RGB(0x29, 0x29, 0x29), 11, IDC_BORDER)                                               \
    EDITED(m_nBorderWidth, 1, 12, IDC_BORDER_WIDTH)                                                          \
    EDITED(m_nBorderRadius, 10, 13, IDC_BORDER_RADIUS)                                                       \
    EDITED(m_nBackgroundAlpha, 222, 14, IDC_BACKGROUND_ALPHA)                                                \
    HIDDEN(m_bCoverBackground, 1, 15)                                                                        \
    EDITED(m_nPaddingLeft, 10, 16, IDC_PADDING_LEFT)                                                         \
    EDITED(m_nPaddingTop, 10, 17, IDC_PADDING_TOP)                                                           \
    EDITED(m_nPaddingRight, 10, 18, IDC_PADDING_RIGHT)                                                       \
    EDITED(m_nPaddingBottom, 10, 19, IDC_PADDING_BOTTOM)                                                     \
    EDITED(m_nPlaylistPaddingLeft, 4, 20, IDC_PLAYLIST_PADDING_LEFT)                                         \
    EDITED(m_nPlaylistPaddingTop, 4, 21, IDC_PLAYLIST_PADDING_TOP)                                           \
    EDITED(m_nPlaylistPaddingRight, 4, 22, IDC_PLAYLIST_PADDING_RIGHT)                                       \
    EDITED(m_nPlaylistPaddingBottom, 4, 23, IDC_PLAYLIST_PADDING_BOTTOM)                                     \
    EDITED(m_clrSeekTrack, RGB(0xFE, 0xFE, 0xFE), 24, IDC_SEEK_TRACK)                                        \
    EDITED(m_clrSeekThumb, RGB(0xFE, 0xFE, 0xFE), 25, IDC_SEEK_THUMB)                                        \
    EDITED(m_clrSeekThumbHover, RGB(0x46, 0xAA, 0xFF), 26, IDC_SEEK_THUMB_HOVER)                             \
    EDITED(m_nSeekSpacing, 10, 27, IDC_SEEK_SPACING)                                                         \
    HIDDEN(m_nSpare, 20, 28)                                                                                 \
    HIDDEN(m_nDisplayMode, 1, 30)

namespace settings
{
enum class Kind
{
    Integer,
    Colour,
    Text
};

// One field: exactly the member pointer of its kind is set, and the default of its kind.
struct Field
{
    const char* name;
    Kind kind;
    int CQuillsiteExtension::*integer;
    COLORREF CQuillsiteExtension::*colour;
    CString CQuillsiteExtension::*text;
    int defaultInteger;
    COLORREF defaultColour;
    const wchar_t* defaultText;
    // The item's number in the stored block: 1 and 2 are the layout version and the identifier,
    // 29 the playlist, 31 the breakpoint map.
    int item;
    // The Settings page control that shows the field, 0 for a field no editor shows.
    int control;
};

// The kind follows from the member's type.
constexpr Field MakeField(const char* name, int CQuillsiteExtension::*member, int value, int item,
                          int control)
{
    return Field{name, Kind::Integer, member, nullptr, nullptr, value, 0, nullptr, item, control};
}
constexpr Field MakeField(const char* name, COLORREF CQuillsiteExtension::*member, COLORREF value, int item,
                          int control)
{
    return Field{name, Kind::Colour, nullptr, member, nullptr, 0, value, nullptr, item, control};
}
constexpr Field MakeField(const char* name, CString CQuillsiteExtension::*member, const wchar_t* value,
                          int item, int control)
{
    return Field{name, Kind::Text, nullptr, nullptr, member, 0, 0, value, item, control};
}

#define JUKELET_FIELD_EDITED(member, value, item, control)                                                   \
    MakeField(#member, &CQuillsiteExtension::member, value, item, control),
#define JUKELET_FIELD_HIDDEN(member, value, item)                                                            \
    MakeField(#member, &CQuillsiteExtension::member, value, item, 0),
inline constexpr Field kFields[] = {JUKELET_SETTINGS_FIELDS(JUKELET_FIELD_EDITED, JUKELET_FIELD_HIDDEN)};
#undef JUKELET_FIELD_EDITED
#undef JUKELET_FIELD_HIDDEN

constexpr int kPlaylistItem = 29;
constexpr int kBreakpointMapItem = 31;

// The fields fill items 3 to 30 but the playlist, in the list's order.
constexpr bool FillTheBlockInOrder()
{
    int expected = 3;
    for (const Field& field : kFields)
    {
        if (expected == kPlaylistItem)
            ++expected;
        if (field.item != expected++)
            return false;
    }
    return expected == kBreakpointMapItem;
}
static_assert(FillTheBlockInOrder(), "the settings fields are listed in stored order, one per item");
} // namespace settings
