// Windows, their handles and the messages between them, as far as the editor's controls use them.
// A window handle names one widget of the window system; it stays unique for the life of the
// process (never reused), so a handle kept after its window went can be asked about safely.
#pragma once

#include "platform/Export.h"

#include "WinTypes.h"

#include <cstddef>

// Messages. Sent messages are plain synchronous calls of the receiving window's handler.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
constexpr UINT WM_PALETTECHANGED = 0x0311;
constexpr UINT WM_USER = 0x0400;

// Button notification carried by WM_COMMAND.
constexpr UINT BN_CLICKED = 0;

// Virtual keys.
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;

// Window styles (the bits the controls read or add).
constexpr int GWL_STYLE = -16;
constexpr DWORD WS_POPUP = 0x80000000u;
constexpr DWORD WS_CHILD = 0x40000000u;
constexpr DWORD WS_VISIBLE = 0x10000000u;
constexpr DWORD WS_DISABLED = 0x08000000u;
constexpr DWORD WS_VSCROLL = 0x00200000u;
constexpr DWORD WS_TABSTOP = 0x00010000u;
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_OWNERDRAW = 0x000B;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_SORT = 0x0100;

// Owner-draw record handed to a control that draws itself.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_FOCUS = 0x0010;
struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// Sends a message and returns the handler's result; 0 when the window is gone or has no handler.
JK_PLATFORM_QT_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
#define SendMessage SendMessageW

JK_PLATFORM_QT_API BOOL IsWindow(HWND window);
JK_PLATFORM_QT_API BOOL IsWindowEnabled(HWND window);
// The parent of a child window, the owner of a top-level one; null for neither.
JK_PLATFORM_QT_API HWND GetParent(HWND window);
JK_PLATFORM_QT_API int GetDlgCtrlID(HWND window);
// The direct child of dialog whose control identifier is id; null when there is none.
JK_PLATFORM_QT_API HWND GetDlgItem(HWND dialog, int id);
JK_PLATFORM_QT_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
JK_PLATFORM_QT_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
// The class name a window was registered with ("Button", "ComboBox", ... or a private one).
JK_PLATFORM_QT_API int GetClassNameW(HWND window, LPWSTR buffer, int size);
// Destroys the window: its handle stops naming anything at once.
JK_PLATFORM_QT_API BOOL DestroyWindow(HWND window);

// Geometry. Window rectangles are in screen coordinates; client rectangles start at (0, 0).
JK_PLATFORM_QT_API BOOL GetWindowRect(HWND window, RECT* rect);
JK_PLATFORM_QT_API BOOL GetClientRect(HWND window, RECT* rect);
JK_PLATFORM_QT_API BOOL ClientToScreen(HWND window, POINT* point);
JK_PLATFORM_QT_API BOOL ScreenToClient(HWND window, POINT* point);
// x and y are in the parent's client coordinates for a child, screen coordinates otherwise.
JK_PLATFORM_QT_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
JK_PLATFORM_QT_API BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
JK_PLATFORM_QT_API BOOL UpdateWindow(HWND window);
// RedrawWindow flags the controls use.
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_UPDATENOW = 0x0100;
JK_PLATFORM_QT_API BOOL RedrawWindow(HWND window, const RECT* rect, void* region, UINT flags);

// Mouse capture: the capturing window receives the mouse wherever the pointer is.
JK_PLATFORM_QT_API HWND SetCapture(HWND window);
JK_PLATFORM_QT_API BOOL ReleaseCapture();
JK_PLATFORM_QT_API HWND GetCapture();

// The main window of the user-interface thread (the host's frame); null when none was named
// and no top-level window is active.
JK_PLATFORM_QT_API HWND GetThreadMainWindow();
JK_PLATFORM_QT_API void SetThreadMainWindow(HWND window);

// System metrics: the values of a standard desktop at 96 dpi, scaled when the screen says otherwise.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
JK_PLATFORM_QT_API int GetSystemMetrics(int index);

// Horizontal and vertical pixels per logical inch of the primary screen.
JK_PLATFORM_QT_API int GetScreenLogPixelsX();
JK_PLATFORM_QT_API int GetScreenLogPixelsY();

// System colours.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
JK_PLATFORM_QT_API COLORREF GetSysColor(int index);

// The fonts of window captions, menus, status bars and message boxes. The structure exists in
// two sizes: the short form without the padded border width at the end (500 bytes where text
// characters have two bytes), and the whole structure.
struct NONCLIENTMETRICSW
{
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};
constexpr UINT NONCLIENTMETRICS_SHORT_SIZE = UINT(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth));
constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
// Fills the structure for SPI_GETNONCLIENTMETRICS when param and cbSize both give one of the two
// sizes; FALSE otherwise, with nothing written.
JK_PLATFORM_QT_API BOOL SystemParametersInfoW(UINT action, UINT param, void* data, UINT winIni);

// Frame controls: the classic scroll-bar arrow the colour picker draws when nothing is themed.
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
// dc must be a painter device context (platform/qt/PainterDC.h); FALSE for any other.
JK_PLATFORM_QT_API BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);

// A device context for a window's client area, for asking about the device (fonts, resolution);
// drawing through it outside a paint draws nothing. ReleaseDC ends it.
JK_PLATFORM_QT_API HDC GetDC(HWND window);
JK_PLATFORM_QT_API int ReleaseDC(HWND window, HDC dc);

// Combo box and list results.
constexpr int CB_ERR = -1;
