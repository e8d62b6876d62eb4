// Font enumeration through fontconfig: one report per family name, and one for each name that
// fontconfig's metric-compatible aliases give an installed face.
#include "platform/FontEnum.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <set>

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

// A symbol font is one whose character map uses the symbol encoding; fontconfig reports that
// (it also lists such a font's codes in the Latin range, so the letters tell nothing).
bool IsSymbol(FcPattern* font)
{
    FcBool symbol = FcFalse;
    return FcPatternGetBool(font, FC_SYMBOL, 0, &symbol) == FcResultMatch && symbol;
}

// The character set the system would give a text font: Western when it has the basic Latin
// letters, else the East Asian set of the first language it covers, else the default set.
BYTE CharSetOf(FcPattern* font)
{
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) == FcResultMatch && charset)
    {
        bool latin = true;
        for (FcChar32 c = 'A'; c <= 'Z' && latin; ++c)
            latin = FcCharSetHasChar(charset, c) && FcCharSetHasChar(charset, c + ('a' - 'A'));
        if (latin)
            return ANSI_CHARSET;
    }
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch && langs)
    {
        const std::pair<const char*, BYTE> eastAsian[] = {{"zh-cn", GB2312_CHARSET},
                                                          {"ja", SHIFTJIS_CHARSET},
                                                          {"ko", HANGUL_CHARSET},
                                                          {"zh-tw", CHINESEBIG5_CHARSET}};
        for (const auto& [lang, charSet] : eastAsian)
            if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang)) == FcLangEqual)
                return charSet;
    }
    return DEFAULT_CHARSET;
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

namespace
{
// The families fontconfig's substitution gives for a request of one family, with how strongly
// each is bound.
std::vector<std::pair<std::string, FcValueBinding>> Substitutes(FcConfig* config, const std::string& family)
{
    std::vector<std::pair<std::string, FcValueBinding>> families;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (FcConfigSubstitute(config, pattern, FcMatchPattern))
    {
        FcPatternIter iter;
        FcPatternIterStart(pattern, &iter);
        if (FcPatternFindIter(pattern, &iter, FC_FAMILY))
            for (int i = 0, n = FcPatternIterValueCount(pattern, &iter); i < n; ++i)
            {
                FcValue value;
                FcValueBinding binding = FcValueBindingWeak;
                if (FcPatternIterGetValue(pattern, &iter, i, &value, &binding) == FcResultMatch &&
                    value.type == FcTypeString)
                    families.emplace_back(reinterpret_cast<const char*>(value.u.s), binding);
            }
    }
    FcPatternDestroy(pattern);
    return families;
}

// The family fontconfig draws a request for that family with.
std::string MatchedFamily(FcConfig* config, const std::string& family)
{
    std::string matched;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(config, pattern, &result))
    {
        FcChar8* name = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch && name)
            matched = reinterpret_cast<const char*>(name);
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return matched;
}

// Adds the names that fontconfig's metric-compatible aliases give the installed faces (Arial for
// Liberation Sans, Times New Roman for Liberation Serif, ...), each reported as the face that
// stands in for it. A name qualifies when a request for it binds an installed face as strongly
// as the name itself (the alias rules "accept" their compatible faces with the request's own
// binding; fallbacks are bound weakly) and fontconfig's match for it is that face. The names to try are the
// families the installed faces' own substitutions mention, so none comes from a list of our own.
void AddMetricAliases(FcConfig* config, std::vector<FONT_FACE_REPORT>& faces,
                      std::map<std::wstring, size_t>& seen)
{
    std::map<std::string, size_t> installed; // by UTF-8 name, for the faces as listed so far
    for (size_t i = 0; i < faces.size(); ++i)
        installed.emplace(ToUtf8(faces[i].faceName.str()), i);
    std::vector<std::string> candidates;
    std::set<std::string> tried;
    for (const auto& face : installed)
        for (const auto& substitute : Substitutes(config, face.first))
            if (tried.insert(substitute.first).second && !seen.count(Key(FaceName(substitute.first.c_str()))))
                candidates.push_back(substitute.first);
    for (const std::string& alias : candidates)
    {
        // The request itself is bound strongly; a generic family that the rules replace by
        // their preferences (sans-serif) keeps no strong entry of its own and is no alias.
        std::vector<std::pair<std::string, FcValueBinding>> substitutes = Substitutes(config, alias);
        auto strong = [&](const std::string& family)
        {
            for (const auto& [name, binding] : substitutes)
                if (name == family && binding == FcValueBindingStrong)
                    return true;
            return false;
        };
        if (!strong(alias))
            continue;
        std::string matched = MatchedFamily(config, alias);
        auto face = installed.find(matched);
        if (face == installed.end() || matched == alias || !strong(matched))
            continue;
        CString name = FaceName(alias.c_str());
        if (name.IsEmpty() || !seen.emplace(Key(name), faces.size()).second)
            continue;
        FONT_FACE_REPORT report = faces[face->second];
        report.faceName = name;
        faces.push_back(report);
    }
}
} // namespace

std::vector<FONT_FACE_REPORT> FontconfigFaces(const char* configFile)
{
    std::vector<FONT_FACE_REPORT> faces;
    FcConfig* config = nullptr;
    if (configFile)
    {
        config = FcConfigCreate();
        if (config && (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile), FcTrue) ||
                       !FcConfigBuildFonts(config)))
        {
            FcConfigDestroy(config);
            config = nullptr;
        }
    }
    else
        config = FcInitLoadConfigAndFonts();
    if (!config)
        return faces;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FONTFORMAT, FC_SCALABLE, FC_CHARSET,
                                            FC_LANG, FC_SYMBOL, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(config, pattern, objects);
    std::map<std::wstring, size_t> seen;
    if (set)
    {
        for (int i = 0; i < set->nfont; ++i)
        {
            FcPattern* font = set->fonts[i];
            DWORD type = FontTypeOf(font);
            BYTE charSet = IsSymbol(font) ? SYMBOL_CHARSET : CharSetOf(font);
            for (const CString& name : FamilyNames(font))
            {
                if (name.IsEmpty())
                    continue;
                auto [it, added] = seen.emplace(Key(name), faces.size());
                if (added)
                {
                    faces.push_back(FONT_FACE_REPORT{name, type, charSet});
                    continue;
                }
                // One report per typeface: TrueType when any of its files is, and then with the
                // character set of its TrueType files (other outlines have no character map to
                // tell a symbol font by); among those, symbol only when all are, Western when any is.
                FONT_FACE_REPORT& face = faces[it->second];
                if (type == TRUETYPE_FONTTYPE && face.fontType != TRUETYPE_FONTTYPE)
                {
                    face.fontType = type;
                    face.charSet = charSet;
                    continue;
                }
                if (face.fontType == RASTER_FONTTYPE && type == 0)
                    face.fontType = type;
                if (type == TRUETYPE_FONTTYPE || face.fontType != TRUETYPE_FONTTYPE)
                    if (face.charSet == SYMBOL_CHARSET || charSet == ANSI_CHARSET)
                        face.charSet = charSet;
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    AddMetricAliases(config, faces, seen);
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
