// Pens, brushes and fonts: the drawing objects a device context selects, and the system's stock ones.
#pragma once

#include "platform/Export.h"

#include "Gdi.h"

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
// The whole width of the line lies inside the figure's bounding box.
constexpr int PS_INSIDEFRAME = 6;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int NULL_BRUSH = 5;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Font weights, character set and output qualities.
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE CLEARTYPE_NATURAL_QUALITY = 6;

// What a device needs to know of any drawing object: which stock object it is, if any.
struct JK_PLATFORM_API HDrawObject__ : HGDIOBJ__
{
    ~HDrawObject__() override;
    int stockId = -1;
};

struct JK_PLATFORM_API HPEN__ : HDrawObject__
{
    ~HPEN__() override;
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};
typedef HPEN__* HPEN;

struct JK_PLATFORM_API HBRUSH__ : HDrawObject__
{
    ~HBRUSH__() override;
    // False for the null brush, which fills nothing.
    bool solid = true;
    COLORREF color = 0;
};
typedef HBRUSH__* HBRUSH;

struct JK_PLATFORM_API HFONT__ : HDrawObject__
{
    LOGFONTW logFont{};
    int Describe(int size, LPVOID out) const override;
};
typedef HFONT__* HFONT;

JK_PLATFORM_API HPEN CreatePen(int style, int width, COLORREF color);
JK_PLATFORM_API HBRUSH CreateSolidBrush(COLORREF color);
// The face name is taken up to its terminator or its 31st character, whichever comes first. Null for no
// description.
JK_PLATFORM_API HFONT CreateFontIndirectW(const LOGFONTW* description);
// The system's shared objects; they live for the whole process and DeleteObject leaves them alone. Null for
// an index that names none.
JK_PLATFORM_API HGDIOBJ GetStockObject(int index);
// The stock index's name ("NULL_PEN"), for logs; empty when the index names no stock object.
JK_PLATFORM_API const char* StockObjectName(int index);
