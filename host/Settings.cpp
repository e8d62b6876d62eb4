#include "host/Settings.h"

#include "host/Cli.h"
#include "host/Errors.h"

#include <cwchar>

namespace qshost
{
namespace
{
enum class Kind
{
    Integer,
    Colour,
    Text
};

struct Member
{
    const char* name;
    Kind kind;
    int CQuillsiteExtension::*integer;
    COLORREF CQuillsiteExtension::*colour;
    CString CQuillsiteExtension::*text;
};

constexpr Member Int(const char* name, int CQuillsiteExtension::*m)
{
    return Member{name, Kind::Integer, m, nullptr, nullptr};
}
constexpr Member Colour(const char* name, COLORREF CQuillsiteExtension::*m)
{
    return Member{name, Kind::Colour, nullptr, m, nullptr};
}

// Every member the project block carries, apart from the identifier (the host's own) and the
// playlist and breakpoint map (the tracks and breakpoint commands).
const Member kMembers[] = {
    Member{"m_strFontName", Kind::Text, nullptr, nullptr, &CQuillsiteExtension::m_strFontName},
    Int("m_nFontSize", &CQuillsiteExtension::m_nFontSize),
    Colour("m_clrBackground", &CQuillsiteExtension::m_clrBackground),
    Colour("m_clrText", &CQuillsiteExtension::m_clrText),
    Colour("m_clrPlaylistBackground", &CQuillsiteExtension::m_clrPlaylistBackground),
    Colour("m_clrPlaylistBackgroundHover", &CQuillsiteExtension::m_clrPlaylistBackgroundHover),
    Colour("m_clrPlaylistText", &CQuillsiteExtension::m_clrPlaylistText),
    Colour("m_clrPlaylistTextHover", &CQuillsiteExtension::m_clrPlaylistTextHover),
    Colour("m_clrBorder", &CQuillsiteExtension::m_clrBorder),
    Int("m_nBorderWidth", &CQuillsiteExtension::m_nBorderWidth),
    Int("m_nBorderRadius", &CQuillsiteExtension::m_nBorderRadius),
    Int("m_nBackgroundAlpha", &CQuillsiteExtension::m_nBackgroundAlpha),
    Int("m_bCoverBackground", &CQuillsiteExtension::m_bCoverBackground),
    Int("m_nPaddingLeft", &CQuillsiteExtension::m_nPaddingLeft),
    Int("m_nPaddingTop", &CQuillsiteExtension::m_nPaddingTop),
    Int("m_nPaddingRight", &CQuillsiteExtension::m_nPaddingRight),
    Int("m_nPaddingBottom", &CQuillsiteExtension::m_nPaddingBottom),
    Int("m_nPlaylistPaddingLeft", &CQuillsiteExtension::m_nPlaylistPaddingLeft),
    Int("m_nPlaylistPaddingTop", &CQuillsiteExtension::m_nPlaylistPaddingTop),
    Int("m_nPlaylistPaddingRight", &CQuillsiteExtension::m_nPlaylistPaddingRight),
    Int("m_nPlaylistPaddingBottom", &CQuillsiteExtension::m_nPlaylistPaddingBottom),
    Colour("m_clrSeekTrack", &CQuillsiteExtension::m_clrSeekTrack),
    Colour("m_clrSeekThumb", &CQuillsiteExtension::m_clrSeekThumb),
    Colour("m_clrSeekThumbHover", &CQuillsiteExtension::m_clrSeekThumbHover),
    Int("m_nSeekSpacing", &CQuillsiteExtension::m_nSeekSpacing),
    Int("m_nSpare", &CQuillsiteExtension::m_nSpare),
    Int("m_nDisplayMode", &CQuillsiteExtension::m_nDisplayMode),
};
} // namespace

void SetMember(Module& module, CQuillsiteExtension* element, const std::string& name,
               const std::string& value)
{
    for (const Member& member : kMembers)
    {
        if (name != member.name)
            continue;
        // Parsed completely before the element is touched.
        switch (member.kind)
        {
        case Kind::Integer:
        {
            int parsed = ParseInt(value, name);
            element->*member.integer = parsed;
            break;
        }
        case Kind::Colour:
        {
            COLORREF parsed = ParseColour(value, name);
            element->*member.colour = parsed;
            break;
        }
        case Kind::Text:
        {
            CString parsed = ParseText(value, name);
            // The font name goes into the page's style sheet as a quoted name.
            if (member.text == &CQuillsiteExtension::m_strFontName)
                for (int i = 0; i < parsed.GetLength(); ++i)
                {
                    wchar_t c = parsed[i];
                    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || std::wcschr(L"\"';{}<>\\", c))
                        throw BadInput(
                            "set: " + name +
                            ": the value cannot be a font name: quotes, ';', '{', '}', '<', '>', '\\' and "
                            "control characters are not allowed");
                }
            element->*member.text = parsed;
            break;
        }
        }
        module.StoreBreakpointData(element);
        return;
    }
    throw BadInput("set: unknown member '" + name + "' (qshost --help lists the members)");
}

std::vector<std::string> SettableMembers()
{
    std::vector<std::string> names;
    for (const Member& member : kMembers)
        names.push_back(member.name);
    return names;
}
} // namespace qshost
