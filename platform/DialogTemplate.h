// The form of a dialog template held as data: what the resource compiler would have made of a
// dialog script. The dialog layer (platform/qt/DialogLayout.h) builds windows from it.
// Positions and sizes are dialog units; the editor converts them with its font's base units.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

// The style bits the templates use, with the values the window system gives them. Kept in a
// namespace so they never meet the platform's own definitions of the same names.
namespace dlgstyle
{
// Windows.
constexpr DWORD Popup = 0x80000000;
constexpr DWORD Child = 0x40000000;
constexpr DWORD Visible = 0x10000000;
constexpr DWORD Disabled = 0x08000000;
constexpr DWORD Caption = 0x00C00000;
constexpr DWORD Border = 0x00800000;
constexpr DWORD VScroll = 0x00200000;
constexpr DWORD SysMenu = 0x00080000;
constexpr DWORD Group = 0x00020000;
constexpr DWORD TabStop = 0x00010000;
// Dialogs.
constexpr DWORD SetFont = 0x0040;
constexpr DWORD ModalFrame = 0x0080;
// Buttons: the low four bits are the kind.
constexpr DWORD PushButton = 0x0000;
constexpr DWORD DefPushButton = 0x0001;
constexpr DWORD GroupBox = 0x0007;
constexpr DWORD ButtonKindMask = 0x000F;
// Statics.
constexpr DWORD Left = 0x0000;
constexpr DWORD CenterImage = 0x0200;
// Edits.
constexpr DWORD AutoHScroll = 0x0080;
constexpr DWORD Number = 0x2000;
// List views.
constexpr DWORD Report = 0x0001;
constexpr DWORD SingleSel = 0x0004;
constexpr DWORD ShowSelAlways = 0x0008;
constexpr DWORD NoSortHeader = 0x8000;
// Up-down controls.
constexpr DWORD SetBuddyInt = 0x0002;
constexpr DWORD AlignRight = 0x0004;
constexpr DWORD AutoBuddy = 0x0010;
constexpr DWORD ArrowKeys = 0x0020;
constexpr DWORD NoThousands = 0x0080;
// Combo boxes.
constexpr DWORD DropDownList = 0x0003;
constexpr DWORD Sort = 0x0100;
} // namespace dlgstyle

// The window classes of the items.
#define JK_WC_BUTTON L"Button"
#define JK_WC_EDIT L"Edit"
#define JK_WC_STATIC L"Static"
#define JK_WC_COMBOBOX L"ComboBox"
#define JK_WC_LISTVIEW L"SysListView32"
#define JK_WC_UPDOWN L"msctls_updown32"

// One control. Items the code never addresses carry the id -1.
struct JK_DIALOG_ITEM
{
    LPCWSTR windowClass;
    int id;
    LPCWSTR text; // empty when the item has none
    short x, y, cx, cy;
    DWORD style;
};

// One dialog: its frame, caption, font and items in tab order.
struct JK_DIALOG_TEMPLATE
{
    DWORD style;
    short cx, cy;
    LPCWSTR caption;
    WORD pointSize;
    LPCWSTR typeface;
    const JK_DIALOG_ITEM* items;
    size_t count;
};
