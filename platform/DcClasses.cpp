/*
 * Wraps the global drawing functions in objects. The :: prefix matters, since the members share
 * those names and would otherwise call themselves. A CDC borrows its device and frees nothing,
 * while a CGdiObject owns its handle from a successful create or Attach until DeleteObject
 * succeeds. Attach refuses a second handle in both, so the first must be given up before another
 * is taken.
 */
#include "DcClasses.h"

CDC* CDC::FromHandle(HDC dc)
{
    return dc ? dc->Wrapper() : nullptr;
}

BOOL CDC::Attach(HDC dc)
{
    if (!dc || m_hDC)
        return FALSE;
    m_hDC = dc;
    m_hAttribDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    return dc;
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hAttribDC, index);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    // Selecting twice in one device would return the new object as the previous one, so the
    // attribute device gets its own call only when it differs. The caller receives what the output
    // device held.
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SelectObject(m_hAttribDC, object);
    return ::SelectObject(m_hDC, object);
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetTextColor(m_hAttribDC, color);
    return ::SetTextColor(m_hDC, color);
}

int CDC::SetBkMode(int mode)
{
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ::SetBkMode(m_hAttribDC, mode);
    return ::SetBkMode(m_hDC, mode);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return ::RoundRect(m_hDC, left, top, right, bottom, ellipseWidth, ellipseHeight);
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    return ::Ellipse(m_hDC, left, top, right, bottom);
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    return ::Polygon(m_hDC, points, count);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // This call goes straight to the device without a global function in between, so the null
    // check is made here.
    if (m_hDC)
        m_hDC->FillSolidRect(x, y, cx, cy, color);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The strips on the top and left stop one pixel short, which leaves the top-right and
    // bottom-left corners to bottomRight. For a 10 by 6 box at (0, 0), the top strip covers x 0 to
    // 8, and the right one fills x 9 from y 0 to 5.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
}

int CDC::DrawText(const wchar_t* text, int count, LPRECT rect, UINT format)
{
    return ::DrawTextW(m_hDC, text, count, rect, format);
}

SIZE CDC::GetTextExtent(const wchar_t* text, int count) const
{
    // Starts at zero, so a null device or refused text reports an empty extent instead of unset
    // values.
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, text, count, &size);
    return size;
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

CPen::~CPen() = default;
CBrush::~CBrush() = default;
CFont::~CFont() = default;

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    BOOL deleted = ::DeleteObject(m_hObject);
    // A handle that is still selected somewhere stays owned, so that it is not lost.
    if (deleted)
        m_hObject = nullptr;
    return deleted;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (m_hObject)
        return FALSE;
    return Attach(::CreatePen(style, width, color));
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject)
        return FALSE;
    return Attach(::CreateSolidBrush(color));
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* description)
{
    // A second creation would lose the new handle.
    if (m_hObject)
        return FALSE;
    // A null description yields a null handle, which Attach refuses, so the result is FALSE and
    // the object stays empty.
    return Attach(::CreateFontIndirectW(description));
}

int CFont::GetLogFont(LOGFONTW* description) const
{
    return m_hObject ? ::GetObjectW(m_hObject, int(sizeof(LOGFONTW)), description) : 0;
}
