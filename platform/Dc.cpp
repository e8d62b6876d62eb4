/*
 * Keeps the state that drawing calls share and puts checks in front of the global drawing
 * functions. A global call tests its handle, then passes to the device's method, where an
 * implementation paints or measures; selection, colour and mode are handled here. The three slots
 * are never empty: they start with stock objects, and the selections counter of an object follows
 * how many slots hold it. The dc helpers turn text, format bits and extents into what an
 * implementation draws and returns.
 */
#include "Dc.h"

#include "ClampToInt.h"

#include "DcClasses.h"

#include <algorithm>
#include <climits>
#include <cwchar>

namespace
{
// Leaves slot and previous alone when the object is of another kind, so the caller can go on to
// the next slot.
template <class T> bool Fill(HGDIOBJ object, T*& slot, HGDIOBJ& previous)
{
    auto* typed = dynamic_cast<T*>(object);
    if (!typed)
        return false;
    previous = slot;
    slot = typed;
    // Counting the new object before releasing the old one means that selecting the same object
    // again goes from 1 to 2 and back to 1, never through 0.
    ++object->selections;
    if (previous)
        --previous->selections;
    return true;
}
} // namespace

HDC__::HDC__()
    : m_pen(static_cast<HPEN>(GetStockObject(BLACK_PEN))),
      m_brush(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
      m_font(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)))
{
    ++m_pen->selections;
    ++m_brush->selections;
    ++m_font->selections;
}

HDC__::~HDC__()
{
    --m_pen->selections;
    --m_brush->selections;
    --m_font->selections;
}

HGDIOBJ HDC__::SelectObject(HGDIOBJ object)
{
    HGDIOBJ previous = nullptr;
    if (!object)
        return nullptr;
    if (Fill(object, m_pen, previous) || Fill(object, m_brush, previous) || Fill(object, m_font, previous))
        return previous;
    return nullptr;
}

COLORREF HDC__::SetTextColor(COLORREF color)
{
    COLORREF previous = m_textColor;
    // Drops the top byte: 0xFF102030 is kept as 0x00102030, so a stored colour cannot equal the
    // failure value 0xFFFFFFFF.
    m_textColor = color & 0x00FFFFFF;
    return previous;
}

int HDC__::SetBkMode(int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

CDC* HDC__::Wrapper()
{
    if (!m_wrapper)
    {
        m_wrapper = std::make_unique<CDC>();
        m_wrapper->m_hDC = this;
        m_wrapper->m_hAttribDC = this;
    }
    return m_wrapper.get();
}

int GetDeviceCaps(HDC dc, int index)
{
    return dc ? dc->GetDeviceCaps(index) : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    return dc ? dc->SelectObject(object) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT kind)
{
    if (!dc)
        return nullptr;
    switch (kind)
    {
    case OBJ_PEN:
        return dc->Pen();
    case OBJ_BRUSH:
        return dc->Brush();
    case OBJ_FONT:
        return dc->Font();
    default:
        return nullptr;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    // The failure value of the real call.
    return dc ? dc->SetTextColor(color) : 0xFFFFFFFF;
}

COLORREF GetTextColor(HDC dc)
{
    return dc ? dc->TextColor() : 0xFFFFFFFF;
}

int SetBkMode(HDC dc, int mode)
{
    return dc ? dc->SetBkMode(mode) : 0;
}

int GetBkMode(HDC dc)
{
    return dc ? dc->BkMode() : 0;
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    return dc ? dc->RoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight) : FALSE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    return dc ? dc->Rectangle(left, top, right, bottom) : FALSE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return dc ? dc->Ellipse(left, top, right, bottom) : FALSE;
}

BOOL Polygon(HDC dc, const POINT* points, int count)
{
    if (!dc || !points || count < 2)
        return FALSE;
    return dc->Polygon(points, count);
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    if (!dc || !text || !rect)
        return 0;
    return dc->DrawText(text, count, rect, format);
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size)
{
    // Null text is accepted only with a count of 0 and measured as an empty string, so the device
    // never receives a null text pointer.
    if (!dc || !size || (!text && count != 0))
        return FALSE;
    return dc->GetTextExtentPoint32(text ? text : L"", text ? count : 0, size);
}

namespace dc
{
std::wstring TextOf(const wchar_t* text, int count)
{
    if (!text)
        return std::wstring();
    if (count < 0)
        return std::wstring(text);
    return std::wstring(text, size_t(count));
}

std::wstring VisibleText(const std::wstring& text, UINT format)
{
    if (format & DT_NOPREFIX)
        return text;
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A pair yields one "&" and the index skips its second half; a lone one is dropped, even
        // at the end. "A && &B" becomes "A & B".
        if (text[i] != L'&')
            out += text[i];
        else if (i + 1 < text.size() && text[i + 1] == L'&')
            out += text[++i];
    }
    return out;
}

POINT LineOrigin(const RECT& rect, UINT format, SIZE extent)
{
    // In 64 bits: a rectangle may span the whole coordinate range.
    long long x = rect.left;
    long long y = rect.top;
    // With left 10, right 110 and text 40 wide, centring gives 10 + (100 - 40) / 2 = 40. Text 140
    // wide gives -10 and overhangs both sides equally.
    if (format & DT_CENTER)
        x = rect.left + ((long long)rect.right - rect.left - extent.cx) / 2;
    else if (format & DT_RIGHT)
        x = (long long)rect.right - extent.cx;
    // Vertical alignment counts only for single lines; otherwise y stays at the top.
    if (format & DT_SINGLELINE)
    {
        if (format & DT_BOTTOM)
            y = (long long)rect.bottom - extent.cy;
        else if (format & DT_VCENTER)
            y = rect.top + ((long long)rect.bottom - rect.top - extent.cy) / 2;
    }
    return POINT{ClampToInt(x), ClampToInt(y)};
}

int LineHeightResult(const RECT& rect, int top, int lineHeight)
{
    return ClampToInt((long long)top + lineHeight - rect.top);
}

} // namespace dc
