/*
 * Stands in for a real drawing surface: each drawing, selection or query call is stored as a
 * DcCall and no pixels are produced. Log copies the selected objects and text settings into the
 * record as descriptions, so later changes to the device context do not alter it. Text is measured
 * by simple arithmetic on the font height, which keeps results independent of installed fonts.
 * ToString and Lines then turn the records into readable text in call order.
 */
#include "RecordingDC.h"

#include "ClampToInt.h"

#include "CString.h"

#include <cstdio>
#include <cstdlib>

namespace
{
std::string Hex(COLORREF color)
{
    // Six digits are a minimum: 0xFF prints as 0x0000FF, while a value with its top byte set
    // prints up to eight.
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", unsigned(color & 0xFFFFFFFF));
    return text;
}

std::string Utf8(const std::wstring& text)
{
    return ToUtf8(std::wstring_view(text));
}

const char* PenStyle(int style)
{
    switch (style)
    {
    case PS_SOLID:
        return "PS_SOLID";
    case PS_NULL:
        return "PS_NULL";
    case PS_INSIDEFRAME:
        return "PS_INSIDEFRAME";
    default:
        return "PS_?";
    }
}

std::string Formats(UINT format)
{
    static const struct
    {
        UINT bit;
        const char* name;
    } names[] = {{DT_CENTER, "DT_CENTER"},    {DT_RIGHT, "DT_RIGHT"},           {DT_VCENTER, "DT_VCENTER"},
                 {DT_BOTTOM, "DT_BOTTOM"},    {DT_SINGLELINE, "DT_SINGLELINE"}, {DT_NOCLIP, "DT_NOCLIP"},
                 {DT_NOPREFIX, "DT_NOPREFIX"}};
    std::string out;
    // Bits not in the table stay in rest and are printed in hex, so no flag goes unseen: DT_CENTER
    // with an unlisted 0x400 gives "DT_CENTER|0x400". A format of zero gives "0".
    UINT rest = format;
    for (const auto& n : names)
    {
        if (format & n.bit)
        {
            out += out.empty() ? "" : "|";
            out += n.name;
            rest &= ~n.bit;
        }
    }
    if (rest)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", rest);
        out += out.empty() ? "" : "|";
        out += text;
    }
    return out.empty() ? "0" : out;
}

std::string Args(const std::vector<long>& args)
{
    std::string out;
    for (size_t i = 0; i < args.size(); ++i)
        out += (i ? "," : "") + std::to_string(args[i]);
    return out;
}

// The magnitude of the font's height, in 64 bits so that the most negative height has one.
long long HeightOf(const LOGFONTW& font)
{
    return std::llabs((long long)font.lfHeight);
}

int LineHeight(const LOGFONTW& font)
{
    if (font.lfHeight > 0)
        return font.lfHeight;
    // A height of zero or below counts as character height, and a quarter is added for the line:
    // -12 gives 12 + 3 = 15. A positive height was already returned as the full line height.
    long long h = HeightOf(font);
    return ClampToInt(h + h / 4);
}
} // namespace

std::string CRecordingDC::Describe(HGDIOBJ object)
{
    if (!object)
        return "null";
    // Tested before the kinds below, since a stock object that is also a pen, brush or font would
    // otherwise be described by its attributes. A negative stockId marks an object that is not
    // stock.
    if (auto* drawn = dynamic_cast<HDrawObject__*>(object); drawn && drawn->stockId >= 0)
        return std::string("stock(") + StockObjectName(drawn->stockId) + ")";
    if (auto* pen = dynamic_cast<HPEN__*>(object))
        return std::string("pen(") + PenStyle(pen->style) + "," + std::to_string(pen->width) + "," +
               Hex(pen->color) + ")";
    if (auto* brush = dynamic_cast<HBRUSH__*>(object))
        return brush->solid ? "brush(" + Hex(brush->color) + ")" : "brush(null)";
    if (auto* font = dynamic_cast<HFONT__*>(object))
    {
        const LOGFONTW& lf = font->logFont;
        return "font(" + Utf8(lf.lfFaceName) + "," + std::to_string(lf.lfHeight) + "," +
               std::to_string(lf.lfWeight) + ",q" + std::to_string(lf.lfQuality) + ")";
    }
    return "object";
}

std::string DcCall::ToString() const
{
    std::string out = name + "(";
    // The name selects the layout, so each call shows just the state that matters to it; shapes
    // fall through to the last branch, which adds pen and brush.
    if (name == "DrawText")
        out += "\"" + Utf8(text) + "\"," + Args(args) + "," + Formats(format) + ") " + font + " " +
               Hex(textColor) + (bkMode == TRANSPARENT ? " TRANSPARENT" : " OPAQUE");
    else if (name == "GetTextExtentPoint32")
        out += "\"" + Utf8(text) + "\") " + font;
    else if (name == "SelectObject")
        out += object + ")";
    else if (name == "FillSolidRect" || name == "SetTextColor")
    {
        // The colour travels as the last argument and is split off to print in hex, so args must
        // not be empty here. Arguments 1,2,3,4,255 print as "1,2,3,4,0x0000FF"; SetTextColor has
        // the colour alone and needs no comma.
        std::vector<long> plain(args.begin(), args.end() - 1);
        out += Args(plain) + (plain.empty() ? "" : ",") + Hex(COLORREF(args.back())) + ")";
    }
    else if (name == "SetBkMode")
        out += std::string(args[0] == TRANSPARENT ? "TRANSPARENT" : args[0] == OPAQUE ? "OPAQUE" : "?") + ")";
    else if (name == "GetDeviceCaps")
        out += std::string(args[0] == LOGPIXELSY   ? "LOGPIXELSY"
                           : args[0] == LOGPIXELSX ? "LOGPIXELSX"
                           : args[0] == RASTERCAPS ? "RASTERCAPS"
                                                   : std::to_string(args[0])) +
               ")";
    else
        out += Args(args) + ") " + pen + " " + brush;
    return out;
}

std::vector<std::string> CRecordingDC::Lines() const
{
    std::vector<std::string> lines;
    for (const DcCall& call : calls)
        lines.push_back(call.ToString());
    return lines;
}

DcCall& CRecordingDC::Log(const char* name, std::vector<long> args)
{
    // The reference lets callers add what Log does not know, such as text, format or object; they
    // do so before logging anything else.
    DcCall& call = calls.emplace_back();
    call.name = name;
    call.args = std::move(args);
    call.pen = Describe(Pen());
    call.brush = Describe(Brush());
    call.font = Describe(Font());
    // Font() is dereferenced, so a font has to be selected before any call is logged.
    call.logFont = Font()->logFont;
    call.textColor = TextColor();
    call.bkMode = BkMode();
    return call;
}

int CRecordingDC::GetDeviceCaps(int index)
{
    Log("GetDeviceCaps", {index});
    if (index == LOGPIXELSX || index == LOGPIXELSY)
        return m_dpi;
    return 0;
}

HGDIOBJ CRecordingDC::SelectObject(HGDIOBJ object)
{
    // The base class acts first, so the state copied by Log is the one after the selection. The
    // setters below keep the same order.
    HGDIOBJ previous = HDC__::SelectObject(object);
    Log("SelectObject", {}).object = Describe(object);
    return previous;
}

COLORREF CRecordingDC::SetTextColor(COLORREF color)
{
    COLORREF previous = HDC__::SetTextColor(color);
    Log("SetTextColor", {long(color)});
    return previous;
}

int CRecordingDC::SetBkMode(int mode)
{
    int previous = HDC__::SetBkMode(mode);
    Log("SetBkMode", {mode});
    return previous;
}

BOOL CRecordingDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    Log("RoundRect", {left, top, right, bottom, ellipseWidth, ellipseHeight});
    return TRUE;
}

BOOL CRecordingDC::Rectangle(int left, int top, int right, int bottom)
{
    Log("Rectangle", {left, top, right, bottom});
    return TRUE;
}

BOOL CRecordingDC::Ellipse(int left, int top, int right, int bottom)
{
    Log("Ellipse", {left, top, right, bottom});
    return TRUE;
}

BOOL CRecordingDC::Polygon(const POINT* points, int count)
{
    // Points are flattened to x,y pairs: (1,2) and (3,4) are logged as 1,2,3,4.
    std::vector<long> args;
    for (int i = 0; i < count; ++i)
    {
        args.push_back(points[i].x);
        args.push_back(points[i].y);
    }
    Log("Polygon", std::move(args));
    return TRUE;
}

void CRecordingDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    Log("FillSolidRect", {x, y, cx, cy, long(color)});
}

SIZE CRecordingDC::ExtentOf(const std::wstring& text) const
{
    const LOGFONTW& font = Font()->logFont;
    // Each wchar_t counts as half the font height, rounded down: five characters at height -12
    // measure 5 * 6 = 30 wide and 15 high. The product is formed in 64 bits and clamped, so long
    // texts cannot overflow it.
    return SIZE{ClampToInt((long long)text.size() * (HeightOf(font) / 2)), LineHeight(font)};
}

int CRecordingDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format)
{
    DcCall& call = Log("DrawText", {rect->left, rect->top, rect->right, rect->bottom});
    call.text = dc::TextOf(text, count);
    call.format = format;
    // The log keeps the text as passed, while the measurement uses what VisibleText makes of it
    // under this format.
    SIZE extent = ExtentOf(dc::VisibleText(call.text, format));
    POINT at = dc::LineOrigin(*rect, format, extent);
    return dc::LineHeightResult(*rect, at.y, extent.cy);
}

BOOL CRecordingDC::GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size)
{
    // No format applies here, so the text is measured exactly as logged, unlike in DrawText.
    DcCall& call = Log("GetTextExtentPoint32", {});
    call.text = dc::TextOf(text, count);
    *size = ExtentOf(call.text);
    return TRUE;
}
