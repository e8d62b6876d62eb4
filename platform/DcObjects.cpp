/*
 * Creates pens, brushes and fonts and holds the shared stock set. Created objects come from new
 * and belong to the caller, while the stock ones are members of a single StockObjects block built
 * on the first request. Colours are cut to their low 24 bits and face names are always terminated,
 * so a device can use both as they are.
 */
#include "DcObjects.h"

#include <cstring>
#include <cwchar>

namespace
{
// Copies at most LF_FACESIZE - 1 characters and fills the rest with zeros, so the result is
// terminated even when the source is not, and nothing stays behind the name.
void CopyFaceName(WCHAR (&to)[LF_FACESIZE], const WCHAR* from)
{
    size_t n = 0;
    for (; n < LF_FACESIZE - 1 && from[n]; ++n)
        to[n] = from[n];
    for (; n < LF_FACESIZE; ++n)
        to[n] = 0;
}

LOGFONTW StockFont(LONG height, LONG weight)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    // The generic family: the font matcher picks the system's sans-serif face.
    CopyFaceName(font.lfFaceName, L"Sans Serif");
    return font;
}

struct StockObjects
{
    HBRUSH__ whiteBrush;
    HBRUSH__ nullBrush;
    HPEN__ blackPen;
    HPEN__ nullPen;
    HFONT__ systemFont;
    HFONT__ guiFont;

    StockObjects()
    {
        whiteBrush.color = RGB(255, 255, 255);
        nullBrush.solid = false;
        blackPen.color = 0;
        nullPen.style = PS_NULL;
        // The system font is bold and a little larger; the GUI font is 8 points at 96 dpi.
        systemFont.logFont = StockFont(16, FW_BOLD);
        // 8 points at 96 dpi are 8 * 96 / 72 = 10.67 pixels, rounded to 11. The minus sign asks
        // for the character height; a positive value, as in the system font, means the cell
        // height.
        guiFont.logFont = StockFont(-11, FW_NORMAL);
        Mark(whiteBrush, WHITE_BRUSH);
        Mark(nullBrush, NULL_BRUSH);
        Mark(blackPen, BLACK_PEN);
        Mark(nullPen, NULL_PEN);
        Mark(systemFont, SYSTEM_FONT);
        Mark(guiFont, DEFAULT_GUI_FONT);
    }

    // The flag tells these members from objects made with new, whose stockId stays -1. Zero could
    // not serve as "none", because it is WHITE_BRUSH.
    static void Mark(HDrawObject__& object, int id)
    {
        object.stock = true;
        object.stockId = id;
    }
};
} // namespace

HDrawObject__::~HDrawObject__() = default;

HPEN__::~HPEN__() = default;

HBRUSH__::~HBRUSH__() = default;

// A null buffer asks for the size needed. A buffer that is too small gets 0 and is left untouched,
// never a partial description.
int HFONT__::Describe(int size, LPVOID out) const
{
    if (!out)
        return int(sizeof(LOGFONTW));
    if (size < int(sizeof(LOGFONTW)))
        return 0;
    std::memcpy(out, &logFont, sizeof(LOGFONTW));
    return int(sizeof(LOGFONTW));
}

HPEN CreatePen(int style, int width, COLORREF color)
{
    auto* pen = new HPEN__;
    pen->style = style;
    pen->width = width;
    pen->color = color & 0x00FFFFFF;
    return pen;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    auto* brush = new HBRUSH__;
    brush->color = color & 0x00FFFFFF;
    return brush;
}

HFONT CreateFontIndirectW(const LOGFONTW* description)
{
    if (!description)
        return nullptr;
    auto* font = new HFONT__;
    font->logFont = *description;
    // The plain copy above also takes whatever follows the terminator, or a name with no
    // terminator at all; this second pass cleans the field.
    CopyFaceName(font->logFont.lfFaceName, description->lfFaceName);
    return font;
}

// Each index gives the same pointer every time. The HDC__ constructor casts these results without
// a check, so the kind returned for an index must not change.
HGDIOBJ GetStockObject(int index)
{
    // Made on first use and never destroyed: devices may still hold them while the process ends.
    static StockObjects* stock = new StockObjects;
    switch (index)
    {
    case WHITE_BRUSH:
        return &stock->whiteBrush;
    case NULL_BRUSH:
        return &stock->nullBrush;
    case BLACK_PEN:
        return &stock->blackPen;
    case NULL_PEN:
        return &stock->nullPen;
    case SYSTEM_FONT:
        return &stock->systemFont;
    case DEFAULT_GUI_FONT:
        return &stock->guiFont;
    default:
        return nullptr;
    }
}

const char* StockObjectName(int index)
{
    switch (index)
    {
    case WHITE_BRUSH:
        return "WHITE_BRUSH";
    case NULL_BRUSH:
        return "NULL_BRUSH";
    case BLACK_PEN:
        return "BLACK_PEN";
    case NULL_PEN:
        return "NULL_PEN";
    case SYSTEM_FONT:
        return "SYSTEM_FONT";
    case DEFAULT_GUI_FONT:
        return "DEFAULT_GUI_FONT";
    default:
        return "";
    }
}
