#include "core/QuillsiteExtension.h"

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
    m_strFontName = L"Arial";
    m_nFontSize = 10;
    m_clrBackground = RGB(0x33, 0x33, 0x33);
    m_nBackgroundAlpha = 222;
    m_clrText = RGB(0xFE, 0xFE, 0xFE);
    m_clrPlaylistBackground = RGB(0x29, 0x29, 0x29);
    m_clrPlaylistBackgroundHover = RGB(0x33, 0x33, 0x33);
    m_clrPlaylistText = RGB(0xC9, 0xC9, 0xC9);
    m_clrPlaylistTextHover = RGB(0xFE, 0xFE, 0xFE);
    m_clrSeekTrack = RGB(0xFE, 0xFE, 0xFE);
    m_clrSeekThumb = RGB(0xFE, 0xFE, 0xFE);
    m_clrSeekThumbHover = RGB(0x46, 0xAA, 0xFF);
    m_nSeekSpacing = 10;
    m_nSpare = 20;
    m_clrBorder = RGB(0x29, 0x29, 0x29);
    m_nBorderWidth = 1;
    m_nBorderRadius = 10;
    m_bCoverBackground = 1;
    m_nPaddingLeft = 10;
    m_nPaddingTop = 10;
    m_nPaddingRight = 10;
    m_nPaddingBottom = 10;
    m_nPlaylistPaddingLeft = 4;
    m_nPlaylistPaddingTop = 4;
    m_nPlaylistPaddingRight = 4;
    m_nPlaylistPaddingBottom = 4;
    m_nDisplayMode = 1;
    for (const wchar_t* track : kDefaultTracks)
        m_arrTracks.Add(track);
    StoreBreakpointData();
}
