#include "host/Settings.h"

#include "core/SettingsFields.h"
#include "host/Cli.h"
#include "host/Errors.h"

#include <cwchar>

namespace qshost
{
// Every settings field of the block is a member `set` reaches: all but the identifier (the host's
// own) and the playlist and breakpoint map (the tracks and breakpoint commands).
void SetMember(Module& module, CQuillsiteExtension* element, const std::string& name,
               const std::string& value)
{
    for (const settings::Field& member : settings::kFields)
    {
        if (name != member.name)
            continue;
        // Parsed completely before the element is touched.
        switch (member.kind)
        {
        case settings::Kind::Integer:
        {
            int parsed = ParseInt(value, name);
            element->*member.integer = parsed;
            break;
        }
        case settings::Kind::Colour:
        {
            COLORREF parsed = ParseColour(value, name);
            element->*member.colour = parsed;
            break;
        }
        case settings::Kind::Text:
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
    for (const settings::Field& member : settings::kFields)
        names.push_back(member.name);
    return names;
}
} // namespace qshost
