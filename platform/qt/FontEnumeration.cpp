// Font enumeration through fontconfig: one report per family name.
#include "platform/FontEnum.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>

namespace
{
std::function<std::vector<FONT_FACE_REPORT>()>& Source()
{
    static auto* source = new std::function<std::vector<FONT_FACE_REPORT>()>;
    return *source;
}

CString FaceName(const char* utf8)
{
    CString name = FromUtf8(utf8 ? utf8 : "");
    if (name.GetLength() > LF_FACESIZE - 1)
        name = name.Left(LF_FACESIZE - 1);
    return name;
}

std::wstring Key(const CString& name)
{
    std::wstring key = name.str();
    for (wchar_t& c : key)
        c = LowerCaseOf(c);
    return key;
}

// The font's kind as the system reports it: sfnt outlines (TrueType or CFF) count as TrueType,
// bitmap fonts as raster, other outlines (Type 1) as neither.
DWORD FontTypeOf(FcPattern* font)
{
    FcBool scalable = FcFalse;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
        return RASTER_FONTTYPE;
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch && format)
    {
        const char* f = reinterpret_cast<const char*>(format);
        if (std::strcmp(f, "TrueType") == 0 || std::strcmp(f, "CFF") == 0)
            return TRUETYPE_FONTTYPE;
        if (std::strcmp(f, "PCF") == 0 || std::strcmp(f, "BDF") == 0)
            return RASTER_FONTTYPE;
    }
    return 0;
}

// A symbol font maps no basic Latin letter.
bool IsSymbol(FcPattern* font)
{
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset)
        return true;
    for (FcChar32 c = 'A'; c <= 'Z'; ++c)
        if (FcCharSetHasChar(charset, c) && FcCharSetHasChar(charset, c + ('a' - 'A')))
            return false;
    return true;
}

// The names a file gives its family: the English ones (or those without a language), else the first.
std::vector<CString> FamilyNames(FcPattern* font)
{
    std::vector<CString> names;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    {
        FcChar8* lang = nullptr;
        bool english = FcPatternGetString(font, FC_FAMILYLANG, i, &lang) != FcResultMatch || !lang ||
                       std::strncmp(reinterpret_cast<const char*>(lang), "en", 2) == 0;
        if (english)
            names.push_back(FaceName(reinterpret_cast<const char*>(family)));
    }
    if (names.empty() && FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
        names.push_back(FaceName(reinterpret_cast<const char*>(family)));
    return names;
}
} // namespace

std::vector<FONT_FACE_REPORT> FontconfigFaces()
{
    std::vector<FONT_FACE_REPORT> faces;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return faces;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FONTFORMAT, FC_SCALABLE, FC_CHARSET,
                                            static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(config, pattern, objects);
    std::map<std::wstring, size_t> seen;
    if (set)
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcPattern* font = set->fonts[i];
            DWORD type = FontTypeOf(font);
            bool symbol = IsSymbol(font);
            for (const CString& name : FamilyNames(font))
            {
                if (name.IsEmpty())
                    continue;
                auto [it, added] = seen.emplace(Key(name), faces.size());
                if (added)
                {
                    faces.push_back(
                        FONT_FACE_REPORT{name, type, BYTE(symbol ? SYMBOL_CHARSET : ANSI_CHARSET)});
                    continue;
                }
                // One report per typeface: TrueType when any of its files is, symbol only when all are.
                FONT_FACE_REPORT& face = faces[it->second];
                if (type == TRUETYPE_FONTTYPE || (face.fontType == RASTER_FONTTYPE && type == 0))
                    face.fontType = type;
                if (!symbol)
                    face.charSet = ANSI_CHARSET;
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return faces;
}

void SetFontFaceSource(std::function<std::vector<FONT_FACE_REPORT>()> source)
{
    Source() = std::move(source);
}

int EnumFontsW(HDC dc, LPCWSTR face, FONTENUMPROCW callback, LPARAM data)
{
    if (!dc || !callback)
        return 0;
    std::vector<FONT_FACE_REPORT> faces = Source() ? Source()() : FontconfigFaces();
    int result = 1;
    for (const FONT_FACE_REPORT& report : faces)
    {
        if (face && *face && report.faceName.CompareNoCase(face) != 0)
            continue;
        LOGFONTW font{};
        int count = std::min(report.faceName.GetLength(), LF_FACESIZE - 1);
        std::wmemcpy(font.lfFaceName, report.faceName.GetString(), size_t(count));
        font.lfFaceName[count] = L'\0';
        font.lfCharSet = report.charSet;
        font.lfWeight = 400;
        TEXTMETRICW metrics{};
        metrics.tmCharSet = report.charSet;
        metrics.tmWeight = 400;
        result = callback(&font, &metrics, report.fontType, data);
        if (result == 0)
            break;
    }
    return result;
}
