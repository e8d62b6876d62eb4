// Template 32579: the Track dialog.
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

using namespace dlgstyle;

namespace
{
constexpr DWORD kLabel = Child | Visible | Left | CenterImage | Group;
// AutoHScroll lets a path longer than the 230-unit field be typed; without it, input would stop at
// the field's width.
constexpr DWORD kEdit = Child | Visible | Border | TabStop | AutoHScroll;
constexpr DWORD kButton = Child | Visible | PushButton | TabStop;

// Tab runs through file, Browse, image, Browse, title, OK and Cancel, as the labels have no
// TabStop. DefPushButton makes Enter press OK, and Group on OK starts the group in which the arrow
// keys move between OK and Cancel.
constexpr JK_DIALOG_ITEM kItems[] = {
    {JK_WC_STATIC, -1, L"Filename:", 7, 8, 49, 12, kLabel},
    {JK_WC_EDIT, IDC_TRACK_FILE, L"", 66, 8, 230, 12, kEdit},
    {JK_WC_BUTTON, IDC_BROWSE_FILE, L"Browse...", 303, 8, 50, 14, kButton},
    {JK_WC_STATIC, -1, L"Image:", 7, 26, 53, 12, kLabel},
    {JK_WC_EDIT, IDC_TRACK_IMAGE, L"", 66, 26, 230, 12, kEdit},
    {JK_WC_BUTTON, IDC_BROWSE_IMAGE, L"Browse...", 303, 26, 50, 14, kButton},
    {JK_WC_STATIC, -1, L"Title:", 7, 44, 44, 12, kLabel},
    {JK_WC_EDIT, IDC_TRACK_TITLE, L"", 66, 44, 287, 12, kEdit},
    {JK_WC_BUTTON, IDC_DIALOG_OK, L"OK", 249, 90, 50, 14, Child | Visible | DefPushButton | Group | TabStop},
    {JK_WC_BUTTON, IDC_DIALOG_CANCEL, L"Cancel", 303, 90, 50, 14, kButton},
};
} // namespace

// The width of 360 leaves 7 units right of the buttons (303 + 50 = 353), the same margin as left
// of the labels.
extern const JK_DIALOG_TEMPLATE g_trackTemplate = {ModalFrame | Popup | Caption | SysMenu | SetFont,
                                                   360,
                                                   110,
                                                   L"Track",
                                                   8,
                                                   L"MS Sans Serif",
                                                   kItems,
                                                   sizeof kItems / sizeof kItems[0]};
