// The class-library view of drawing: a device context object over a handle, and objects that own a pen,
// brush or font handle and delete it when they go.
#pragma once

#include "platform/Export.h"

#include "CString.h"
#include "Dc.h"

// Output goes to m_hDC; queries (capabilities, text extents) ask m_hAttribDC; state changes go to both
// when they differ. A context wrapped from a handle has the same device in both.
class JK_PLATFORM_API CDC
{
public:
    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // The device is not the context's to end; the handle's owner does that.
    ~CDC() = default;

    // The device's own wrapper, valid while the device lives; null for a null handle.
    static CDC* FromHandle(HDC dc);
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC dc);
    HDC Detach();

    int GetDeviceCaps(int index) const;
    HGDIOBJ SelectObject(HGDIOBJ object);
    COLORREF SetTextColor(COLORREF color);
    int SetBkMode(int mode);

    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Polygon(const POINT* points, int count);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // A one-pixel frame just inside the box: top and left in one colour, right and bottom in the other.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    int DrawText(const wchar_t* text, int count, LPRECT rect, UINT format);
    SIZE GetTextExtent(const wchar_t* text, int count) const;
};

class JK_PLATFORM_API CGdiObject
{
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    // Out of line, so that the classes' type information lives once, in the platform library.
    virtual ~CGdiObject();

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of the handle; fails when the object already holds one.
    BOOL Attach(HGDIOBJ object);
    // Deletes the handle (a stock one stays) and empties the object.
    BOOL DeleteObject();
};

class JK_PLATFORM_API CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    ~CPen() override;
    BOOL CreatePen(int style, int width, COLORREF color);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class JK_PLATFORM_API CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    ~CBrush() override;
    BOOL CreateSolidBrush(COLORREF color);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class JK_PLATFORM_API CFont : public CGdiObject
{
public:
    ~CFont() override;
    BOOL CreateFontIndirect(const LOGFONTW* description);
    // Copies the font's description; 0 when there is no font.
    int GetLogFont(LOGFONTW* description) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};
