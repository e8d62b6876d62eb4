// Font enumeration: one report per typeface installed, with its font type and character set.
#pragma once

#include "platform/Export.h"

#include "CString.h"

#include <functional>
#include <vector>

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE SHIFTJIS_CHARSET = 128;
constexpr BYTE HANGUL_CHARSET = 129;
constexpr BYTE GB2312_CHARSET = 134;
constexpr BYTE CHINESEBIG5_CHARSET = 136;

// What the enumeration tells about the typeface besides its description (the fields the
// module reads; the rest are zero).
struct TEXTMETRICW
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};

// Called once per typeface; returning 0 stops the enumeration.
typedef int (*FONTENUMPROCW)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);

// Enumerates the typefaces of the device (face null: one report per typeface; otherwise the
// reports of that face only). Returns the last callback result; 0 for a null device.
JK_PLATFORM_QT_API int EnumFontsW(HDC dc, LPCWSTR face, FONTENUMPROCW callback, LPARAM data);

// One typeface as the system reports it. The face name holds at most LF_FACESIZE - 1 characters.
struct FONT_FACE_REPORT
{
    CString faceName;
    DWORD fontType = 0;
    BYTE charSet = ANSI_CHARSET;
};

// The typefaces fontconfig knows, one per family name, in its order: TRUETYPE_FONTTYPE for TrueType
// outlines, RASTER_FONTTYPE for bitmap fonts, 0 for other outlines; SYMBOL_CHARSET for faces whose
// character map has the symbol encoding, ANSI_CHARSET for faces with the basic Latin letters, an
// East Asian set (or DEFAULT_CHARSET) for other text faces. After them, each name that fontconfig's
// metric-compatible aliases give an installed face (Arial where Liberation Sans is installed), as
// that face's report under the alias. configFile: a fontconfig configuration to use instead of the
// system's (null: the system's).
JK_PLATFORM_QT_API std::vector<FONT_FACE_REPORT> FontconfigFaces(const char* configFile = nullptr);

// Replaces what EnumFontsW reports (tests script it); an empty function restores fontconfig.
JK_PLATFORM_QT_API void SetFontFaceSource(std::function<std::vector<FONT_FACE_REPORT>()> source);
