// Template 32578: the Settings page. Item order is the tab order and the up-down controls'
// buddy order: each up-down follows the edit it drives.
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

using namespace dlgstyle;

namespace
{
constexpr DWORD kGroupBox = Child | Visible | GroupBox;
// Group makes each label start a new dialog group, so the arrow keys do not move from one labelled
// field into the next.
constexpr DWORD kLabel = Child | Visible | Left | CenterImage | Group;
constexpr DWORD kEdit = Child | Visible | Border | TabStop | AutoHScroll;
// AutoBuddy pairs the control with the item created just before it, SetBuddyInt writes the
// position into that edit as text, and NoThousands keeps the digits unbroken (1000, not 1,000).
// AlignRight sets the arrows against the edit's right edge.
constexpr DWORD kUpDown = Child | Visible | SetBuddyInt | AlignRight | AutoBuddy | ArrowKeys | NoThousands;
constexpr DWORD kPicker = Child | Visible | PushButton | TabStop;
constexpr DWORD kFontList = Child | Visible | DropDownList | Sort | VScroll | TabStop;
// Unlike the font names, the sizes stay in the order they are added: Sort compares text and would
// put 10 before 8.
constexpr DWORD kSizeList = Child | Visible | DropDownList | VScroll | TabStop;

// The id -1 is shared with the labels, so code cannot tell these items apart by id.
constexpr JK_DIALOG_ITEM GroupItem(LPCWSTR text, short x, short y, short w, short h)
{
    return {JK_WC_BUTTON, -1, text, x, y, w, h, kGroupBox};
}
constexpr JK_DIALOG_ITEM LabelItem(LPCWSTR text, short x, short y, short w, short h)
{
    return {JK_WC_STATIC, -1, text, x, y, w, h, kLabel};
}
constexpr JK_DIALOG_ITEM EditItem(int id, short x, short y, short w, short h)
{
    return {JK_WC_EDIT, id, L"", x, y, w, h, kEdit};
}
constexpr JK_DIALOG_ITEM UpDownItem(int id, short x, short y, short w, short h)
{
    return {JK_WC_UPDOWN, id, L"Spin1", x, y, w, h, kUpDown};
}
// Captions repeat (Text stands on three pickers, Thumb on two), so a picker is told apart by its
// id.
constexpr JK_DIALOG_ITEM PickerItem(int id, LPCWSTR text, short x, short y, short w, short h)
{
    return {JK_WC_BUTTON, id, text, x, y, w, h, kPicker};
}

// An item put between an edit and its up-down would become the buddy in the edit's place. In the
// Playlist group the order departs from the layout: Tab reaches Background (y 223) before Text (y
// 206), and the two hover pickers after the paddings. The group boxes stack without overlap: 4 +
// 134 = 138, 142 + 50 = 192 and 195 + 82 = 277, inside the page height of 280.
constexpr JK_DIALOG_ITEM kItems[] = {
    GroupItem(L"General", 6, 4, 338, 134),
    LabelItem(L"Font name:", 12, 16, 52, 12),
    {JK_WC_COMBOBOX, IDC_FONT_NAME, L"", 79, 16, 80, 99, kFontList},
    LabelItem(L"Font size:", 12, 33, 40, 12),
    {JK_WC_COMBOBOX, IDC_FONT_SIZE, L"", 79, 33, 40, 99, kSizeList},
    LabelItem(L"Background:", 12, 50, 64, 12),
    PickerItem(IDC_BACKGROUND, L"Background", 79, 50, 80, 12),
    LabelItem(L"Background alpha:", 186, 50, 70, 12),
    EditItem(IDC_BACKGROUND_ALPHA, 258, 50, 40, 12),
    UpDownItem(IDC_BACKGROUND_ALPHA_SPIN, 293, 50, 11, 14),
    LabelItem(L"Text:", 12, 67, 64, 12),
    PickerItem(IDC_TEXT, L"Text", 79, 67, 80, 12),
    LabelItem(L"Border width:", 186, 67, 44, 12),
    EditItem(IDC_BORDER_WIDTH, 258, 67, 40, 12),
    UpDownItem(IDC_BORDER_WIDTH_SPIN, 293, 66, 11, 14),
    LabelItem(L"Border:", 12, 84, 51, 14),
    PickerItem(IDC_BORDER, L"Border", 79, 84, 80, 12),
    LabelItem(L"Border radius:", 186, 84, 64, 12),
    EditItem(IDC_BORDER_RADIUS, 258, 84, 40, 12),
    UpDownItem(IDC_BORDER_RADIUS_SPIN, 299, 83, 11, 14),
    LabelItem(L"Padding left:", 12, 101, 53, 12),
    EditItem(IDC_PADDING_LEFT, 79, 101, 40, 12),
    UpDownItem(IDC_PADDING_LEFT_SPIN, 114, 101, 11, 14),
    LabelItem(L"Padding top:", 186, 101, 52, 12),
    EditItem(IDC_PADDING_TOP, 258, 101, 40, 12),
    UpDownItem(IDC_PADDING_TOP_SPIN, 291, 101, 11, 14),
    LabelItem(L"Padding right:", 12, 118, 53, 12),
    EditItem(IDC_PADDING_RIGHT, 79, 118, 40, 12),
    UpDownItem(IDC_PADDING_RIGHT_SPIN, 114, 120, 11, 14),
    LabelItem(L"Padding bottom:", 186, 118, 53, 12),
    EditItem(IDC_PADDING_BOTTOM, 258, 118, 40, 12),
    UpDownItem(IDC_PADDING_BOTTOM_SPIN, 290, 118, 11, 14),
    GroupItem(L"Seekbar", 5, 142, 338, 50),
    LabelItem(L"Track:", 11, 154, 64, 12),
    PickerItem(IDC_SEEK_TRACK, L"Track", 79, 154, 80, 12),
    LabelItem(L"Spacing:", 185, 154, 53, 12),
    EditItem(IDC_SEEK_SPACING, 258, 154, 40, 12),
    UpDownItem(IDC_SEEK_SPACING_SPIN, 290, 153, 11, 14),
    LabelItem(L"Thumb:", 11, 171, 64, 12),
    PickerItem(IDC_SEEK_THUMB, L"Thumb", 79, 171, 80, 12),
    LabelItem(L"Thumb - hover:", 185, 171, 64, 12),
    PickerItem(IDC_SEEK_THUMB_HOVER, L"Thumb", 258, 171, 80, 12),
    LabelItem(L"Text:", 12, 206, 64, 12),
    LabelItem(L"Background:", 12, 223, 65, 12),
    GroupItem(L"Playlist", 6, 195, 338, 82),
    PickerItem(IDC_PLAYLIST_BACKGROUND, L"Background", 79, 223, 80, 12),
    PickerItem(IDC_PLAYLIST_TEXT, L"Text", 79, 206, 80, 12),
    LabelItem(L"Padding left:", 12, 240, 53, 12),
    EditItem(IDC_PLAYLIST_PADDING_LEFT, 79, 240, 40, 12),
    UpDownItem(IDC_PLAYLIST_PADDING_LEFT_SPIN, 114, 240, 11, 14),
    LabelItem(L"Padding top:", 186, 240, 52, 12),
    EditItem(IDC_PLAYLIST_PADDING_TOP, 258, 240, 40, 12),
    UpDownItem(IDC_PLAYLIST_PADDING_TOP_SPIN, 292, 240, 11, 14),
    LabelItem(L"Padding right:", 12, 257, 53, 12),
    EditItem(IDC_PLAYLIST_PADDING_RIGHT, 79, 257, 40, 12),
    UpDownItem(IDC_PLAYLIST_PADDING_RIGHT_SPIN, 114, 259, 11, 14),
    LabelItem(L"Padding bottom:", 186, 257, 53, 12),
    EditItem(IDC_PLAYLIST_PADDING_BOTTOM, 258, 257, 40, 12),
    UpDownItem(IDC_PLAYLIST_PADDING_BOTTOM_SPIN, 292, 256, 11, 14),
    LabelItem(L"Text - hover:", 186, 206, 64, 12),
    LabelItem(L"Background - hover:", 186, 223, 65, 12),
    PickerItem(IDC_PLAYLIST_BACKGROUND_HOVER, L"Background", 258, 223, 80, 12),
    PickerItem(IDC_PLAYLIST_TEXT_HOVER, L"Text", 258, 206, 80, 12),
};

// A labelled number field takes three rows, so adding one makes 66 and this number must follow.
static_assert(sizeof kItems / sizeof kItems[0] == 63, "the Settings page has 63 items");
} // namespace

// Without Visible and with Disabled, the page stays hidden and takes no input until its host shows
// and enables it. Sizes are dialog units derived from the font, so another font or point size
// rescales the whole page.
extern const JK_DIALOG_TEMPLATE g_settingsTemplate = {
    Child | Disabled | Caption | SetFont, 350, 280, L"Settings", 8, L"MS Sans Serif", kItems,
    sizeof kItems / sizeof kItems[0]};
