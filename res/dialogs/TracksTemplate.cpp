// Template 32577: the Tracks page.
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

using namespace dlgstyle;

namespace
{
constexpr DWORD kButton = Child | Visible | PushButton | TabStop;

// Each ampersand marks a different letter (A, E, R, M, U, D), so an Alt key reaches one button; a
// new caption needs another letter. ShowSelAlways keeps the selected track marked while a button
// has the focus.
constexpr JK_DIALOG_ITEM kItems[] = {
    {JK_WC_LISTVIEW, IDC_TRACK_LIST, L"", 6, 6, 278, 268,
     Child | Visible | Report | ShowSelAlways | NoSortHeader | Border | TabStop},
    {JK_WC_BUTTON, IDC_ADD, L"&Add...", 293, 6, 50, 14, kButton},
    {JK_WC_BUTTON, IDC_EDIT_TRACK, L"&Edit...", 293, 24, 50, 14, kButton},
    {JK_WC_BUTTON, IDC_REMOVE, L"&Remove", 293, 42, 50, 14, kButton},
    {JK_WC_BUTTON, IDC_REMOVE_ALL, L"Re&move All", 293, 60, 50, 14, kButton},
    {JK_WC_BUTTON, IDC_MOVE_UP, L"Move &Up", 293, 242, 50, 14, kButton},
    {JK_WC_BUTTON, IDC_MOVE_DOWN, L"Move &Down", 293, 260, 50, 14, kButton},
};
} // namespace

// The item count follows the array, so a new button needs just its row.
extern const JK_DIALOG_TEMPLATE g_tracksTemplate = {
    Child | Disabled | Caption | SetFont, 350, 279, L"Tracks", 8, L"MS Sans Serif", kItems,
    sizeof kItems / sizeof kItems[0]};
