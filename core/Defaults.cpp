// A new element's settings: each field's default from the settings table, and the sample playlist.
#include "core/QuillsiteExtension.h"
#include "core/SettingsFields.h"

namespace
{
// Sample tracks on our sample-content server, so a new element plays without any local file.
const wchar_t* const kDefaultTracks[] = {
    L"https://samples.example.com/support/audio/audio-demo-01.mp3|Morning Light - The Quiet Hours|"
    L"https://samples.example.com/support/audio/audio-demo-01.jpg",
    L"https://samples.example.com/support/audio/audio-demo-02.mp3|Paper Boats - Lena Marsh|"
    L"https://samples.example.com/support/audio/audio-demo-02.jpg",
    L"https://samples.example.com/support/audio/audio-demo-03.mp3|City of Glass - North Coast|"
    L"https://samples.example.com/support/audio/audio-demo-03.jpg",
    L"https://samples.example.com/support/audio/audio-demo-04.mp3|Slow River - Ada and the Echoes|"
    L"https://samples.example.com/support/audio/audio-demo-04.jpg",
    L"https://samples.example.com/support/audio/audio-demo-05.mp3|Last Train Home - Milo Grant|"
    L"https://samples.example.com/support/audio/audio-demo-05.jpg",
};
} // namespace

void CQuillsiteExtension::SetDefaults()
{
    for (const settings::Field& field : settings::kFields)
        switch (field.kind)
        {
        case settings::Kind::Integer:
            this->*field.integer = field.defaultInteger;
            break;
        case settings::Kind::Colour:
            this->*field.colour = field.defaultColour;
            break;
        case settings::Kind::Text:
            this->*field.text = field.defaultText;
            break;
        }
    for (const wchar_t* track : kDefaultTracks)
        m_arrTracks.Add(track);
    StoreBreakpointData();
}
