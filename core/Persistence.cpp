// The element's block in the project archive: the layout version, the identifier, then the settings
// fields, the playlist and the breakpoint map at the items the settings table gives them.
#include "core/QuillsiteExtension.h"
#include "core/SettingsFields.h"

namespace
{
constexpr int kLayoutVersion = 100;

void Store(CArchive& archive, CQuillsiteExtension& e, const settings::Field& field)
{
    switch (field.kind)
    {
    case settings::Kind::Integer:
        archive << e.*field.integer;
        break;
    case settings::Kind::Colour:
        archive << e.*field.colour;
        break;
    case settings::Kind::Text:
        archive << e.*field.text;
        break;
    }
}

// Read straight into the member, so those read before a failure keep their new values.
void Load(CArchive& archive, CQuillsiteExtension& e, const settings::Field& field)
{
    switch (field.kind)
    {
    case settings::Kind::Integer:
        archive >> e.*field.integer;
        break;
    case settings::Kind::Colour:
        archive >> e.*field.colour;
        break;
    case settings::Kind::Text:
        archive >> e.*field.text;
        break;
    }
}

// The fields before the playlist, or after it.
template <class Exchange> void EachField(bool beforePlaylist, Exchange exchange)
{
    for (const settings::Field& field : settings::kFields)
        if ((field.item < settings::kPlaylistItem) == beforePlaylist)
            exchange(field);
}
} // namespace

void CQuillsiteExtension::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
    {
        archive << kLayoutVersion << m_nID;
        EachField(true, [&](const settings::Field& field) { Store(archive, *this, field); });
        m_arrTracks.Serialize(archive);
        EachField(false, [&](const settings::Field& field) { Store(archive, *this, field); });
        m_mapBreakpoints.Serialize(archive);
        return;
    }
    // The layout does not depend on the version item; no value of it is refused.
    int version = 0;
    archive >> version >> m_nID;
    EachField(true, [&](const settings::Field& field) { Load(archive, *this, field); });
    m_arrTracks.Serialize(archive);
    EachField(false, [&](const settings::Field& field) { Load(archive, *this, field); });
    // Merged: entries whose keys the archive does not hold stay.
    m_mapBreakpoints.Serialize(archive);
}
