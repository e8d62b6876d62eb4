// The element's Properties: the sheet with the Tracks and Settings pages on copies of the
// settings; the element changes only when the sheet ends with OK.
#include "core/QuillsiteExtension.h"
#include "platform/qt/WindowHandle.h"
#include "ui/JukeletDlg.h"
#include "ui/PropertySheet.h"
#include "ui/SettingsPage.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace
{
bool SameTracks(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Widgets need a QApplication. A host that has one lends it; otherwise one is made for the call,
// when there is a display to make it on. Null when the sheet cannot be shown.
QApplication* EnsureApplication(std::unique_ptr<QApplication>& owned)
{
    if (QCoreApplication* existing = QCoreApplication::instance())
        return qobject_cast<QApplication*>(existing);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        return nullptr;
    static int argc = 1;
    static char name[] = "Jukelet";
    static char* argv[] = {name, nullptr};
    // The templates scale with their font, in dialog units. A fractional scale factor on top
    // (1.5 at 144 dpi) would put control edges between device pixels, where frames are lost;
    // a whole factor leaves the rest of the resolution to the font.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    owned = std::make_unique<QApplication>(argc, argv);
    return owned.get();
}
} // namespace

void CQuillsiteExtension::Properties(HWND parent)
{
    std::unique_ptr<QApplication> ownApplication;
    if (!EnsureApplication(ownApplication))
        return;

    CPropertySheet sheet(L"Jukelet", WidgetOf(parent), 0);
    sheet.m_psh.dwFlags |= PSH_HASHELP | PSH_NOAPPLYNOW;

    CJukeletDlg tracks;
    CSettingsPage settings;
    tracks.m_psp.dwFlags |= PSP_HASHELP;
    settings.m_psp.dwFlags |= PSP_HASHELP;

    tracks.m_arrTracks.RemoveAll();
    for (INT_PTR i = 0; i < m_arrTracks.GetSize(); ++i)
        tracks.m_arrTracks.Add(m_arrTracks[i]);
    settings.m_strFontName = m_strFontName;
    settings.m_nFontSize = m_nFontSize;
    settings.m_clrBackground = m_clrBackground;
    settings.m_nBackgroundAlpha = m_nBackgroundAlpha;
    settings.m_clrText = m_clrText;
    settings.m_clrBorder = m_clrBorder;
    settings.m_nBorderWidth = m_nBorderWidth;
    settings.m_nBorderRadius = m_nBorderRadius;
    settings.m_nPaddingLeft = m_nPaddingLeft;
    settings.m_nPaddingTop = m_nPaddingTop;
    settings.m_nPaddingRight = m_nPaddingRight;
    settings.m_nPaddingBottom = m_nPaddingBottom;
    settings.m_clrSeekTrack = m_clrSeekTrack;
    settings.m_clrSeekThumb = m_clrSeekThumb;
    settings.m_clrSeekThumbHover = m_clrSeekThumbHover;
    settings.m_nSeekSpacing = m_nSeekSpacing;
    settings.m_clrPlaylistText = m_clrPlaylistText;
    settings.m_clrPlaylistTextHover = m_clrPlaylistTextHover;
    settings.m_clrPlaylistBackground = m_clrPlaylistBackground;
    settings.m_clrPlaylistBackgroundHover = m_clrPlaylistBackgroundHover;
    settings.m_nPlaylistPaddingLeft = m_nPlaylistPaddingLeft;
    settings.m_nPlaylistPaddingTop = m_nPlaylistPaddingTop;
    settings.m_nPlaylistPaddingRight = m_nPlaylistPaddingRight;
    settings.m_nPlaylistPaddingBottom = m_nPlaylistPaddingBottom;

    sheet.AddPage(&tracks);
    sheet.AddPage(&settings);
    if (sheet.DoModal() != IDOK)
        return;

    if (!SameTracks(tracks.m_arrTracks, m_arrTracks))
    {
        m_arrTracks.RemoveAll();
        for (INT_PTR i = 0; i < tracks.m_arrTracks.GetSize(); ++i)
            m_arrTracks.Add(tracks.m_arrTracks[i]);
    }
    m_strFontName = settings.m_strFontName;
    m_nFontSize = settings.m_nFontSize;
    m_clrBackground = settings.m_clrBackground;
    m_nBackgroundAlpha = settings.m_nBackgroundAlpha;
    m_clrText = settings.m_clrText;
    m_clrBorder = settings.m_clrBorder;
    m_nBorderWidth = settings.m_nBorderWidth;
    m_nBorderRadius = settings.m_nBorderRadius;
    m_nPaddingLeft = settings.m_nPaddingLeft;
    m_nPaddingTop = settings.m_nPaddingTop;
    m_nPaddingRight = settings.m_nPaddingRight;
    m_nPaddingBottom = settings.m_nPaddingBottom;
    m_clrSeekTrack = settings.m_clrSeekTrack;
    m_clrSeekThumb = settings.m_clrSeekThumb;
    m_clrSeekThumbHover = settings.m_clrSeekThumbHover;
    m_nSeekSpacing = settings.m_nSeekSpacing;
    m_clrPlaylistText = settings.m_clrPlaylistText;
    m_clrPlaylistTextHover = settings.m_clrPlaylistTextHover;
    m_clrPlaylistBackground = settings.m_clrPlaylistBackground;
    m_clrPlaylistBackgroundHover = settings.m_clrPlaylistBackgroundHover;
    m_nPlaylistPaddingLeft = settings.m_nPlaylistPaddingLeft;
    m_nPlaylistPaddingTop = settings.m_nPlaylistPaddingTop;
    m_nPlaylistPaddingRight = settings.m_nPlaylistPaddingRight;
    m_nPlaylistPaddingBottom = settings.m_nPlaylistPaddingBottom;
    StoreBreakpointData();
}
