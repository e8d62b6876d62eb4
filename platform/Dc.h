// The device context: the one drawing surface of the platform. A handle (HDC) points at a device that keeps
// the state every drawing call shares (the selected pen, brush and font, the text colour and the background
// mode); what a call paints is up to the implementation (an image, a log).
#pragma once

#include "platform/Export.h"

#include "DcObjects.h"

#include <memory>
#include <string>

class CDC;

// GetDeviceCaps indexes and the bit of RASTERCAPS for palette devices.
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int RC_PALETTE = 0x0100;

// Background modes: text cells painted in the background colour or left as they are.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// DrawText formats. Left and top are 0.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_NOPREFIX = 0x0800;

// Object kinds for GetCurrentObject.
constexpr UINT OBJ_PEN = 1;
constexpr UINT OBJ_BRUSH = 2;
constexpr UINT OBJ_FONT = 6;

struct JK_PLATFORM_API HDC__
{
    // A new device has the black pen, the white brush and the system font selected, black text, opaque mode.
    HDC__();
    // Releases the selected objects (they may be deleted afterwards).
    virtual ~HDC__();
    HDC__(const HDC__&) = delete;
    HDC__& operator=(const HDC__&) = delete;

    virtual int GetDeviceCaps(int index) = 0;
    // Puts a pen, brush or font in its slot and returns the one it replaces; null (nothing changes) for
    // anything else.
    virtual HGDIOBJ SelectObject(HGDIOBJ object);
    virtual COLORREF SetTextColor(COLORREF color);
    // TRANSPARENT or OPAQUE; any other value is refused with 0.
    virtual int SetBkMode(int mode);

    // Figures in the bounding box (left, top)-(right, bottom), right and bottom edge excluded, outlined with
    // the pen and filled with the brush.
    virtual BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) = 0;
    virtual BOOL Rectangle(int left, int top, int right, int bottom) = 0;
    virtual BOOL Ellipse(int left, int top, int right, int bottom) = 0;
    virtual BOOL Polygon(const POINT* points, int count) = 0;
    // Paints the box cx by cy at (x, y) in the colour, whatever pen and brush are selected.
    virtual void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) = 0;
    // count -1: up to the terminator. Returns the height of the text drawn, 0 on failure.
    virtual int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) = 0;
    // Width and height of the text in the selected font.
    virtual BOOL GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size) = 0;

    HPEN Pen() const { return m_pen; }
    HBRUSH Brush() const { return m_brush; }
    HFONT Font() const { return m_font; }
    COLORREF TextColor() const { return m_textColor; }
    int BkMode() const { return m_bkMode; }

    // The wrapper CDC::FromHandle hands out for this device; it lives as long as the device.
    CDC* Wrapper();

private:
    HPEN m_pen;
    HBRUSH m_brush;
    HFONT m_font;
    COLORREF m_textColor = 0;
    int m_bkMode = OPAQUE;
    std::unique_ptr<CDC> m_wrapper;
};

// The calls of the platform's drawing interface; each does nothing and fails for a null device.
JK_PLATFORM_API int GetDeviceCaps(HDC dc, int index);
JK_PLATFORM_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
JK_PLATFORM_API HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
JK_PLATFORM_API COLORREF SetTextColor(HDC dc, COLORREF color);
JK_PLATFORM_API COLORREF GetTextColor(HDC dc);
JK_PLATFORM_API int SetBkMode(HDC dc, int mode);
JK_PLATFORM_API int GetBkMode(HDC dc);
JK_PLATFORM_API BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth,
                               int ellipseHeight);
JK_PLATFORM_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
JK_PLATFORM_API BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
JK_PLATFORM_API BOOL Polygon(HDC dc, const POINT* points, int count);
JK_PLATFORM_API int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
JK_PLATFORM_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);

// Helpers for the implementations of a device.
namespace dc
{
// The characters a call names: count of them, or up to the terminator when count is negative.
JK_PLATFORM_API std::wstring TextOf(const wchar_t* text, int count);
// The text as a line shows it: without DT_NOPREFIX a single "&" disappears and "&&" becomes "&".
JK_PLATFORM_API std::wstring VisibleText(const std::wstring& text, UINT format);
// Top-left corner of one line of text of the extent in the rectangle, by the format's alignment.
JK_PLATFORM_API POINT LineOrigin(const RECT& rect, UINT format, SIZE extent);
// What DrawText returns for a line placed at top: the distance from the rectangle's top to the text's bottom.
JK_PLATFORM_API int LineHeightResult(const RECT& rect, int top, int lineHeight);
} // namespace dc
