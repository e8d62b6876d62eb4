// The element's Properties: the sheet with the Tracks and Settings pages on copies of the
// settings; the element changes only when the sheet ends with OK.
#include "core/PropertiesEditor.h"
#include "core/QuillsiteExtension.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/WindowHandle.h"
#include "ui/JukeletDlg.h"
#include "ui/SettingsPage.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace
{
// The 24 settings fields the Settings page edits, each under the same name in the element and
// in the page: one table, read in one direction to copy in and in the other to copy out.
template <class Copy> void EachSetting(CQuillsiteExtension& element, CSettingsPage& page, Copy copy)
{
    copy(element.m_strFontName, page.m_strFontName);
    copy(element.m_nFontSize, page.m_nFontSize);
    copy(element.m_clrBackground, page.m_clrBackground);
    copy(element.m_nBackgroundAlpha, page.m_nBackgroundAlpha);
    copy(element.m_clrText, page.m_clrText);
    copy(element.m_clrBorder, page.m_clrBorder);
    copy(element.m_nBorderWidth, page.m_nBorderWidth);
    copy(element.m_nBorderRadius, page.m_nBorderRadius);
    copy(element.m_nPaddingLeft, page.m_nPaddingLeft);
    copy(element.m_nPaddingTop, page.m_nPaddingTop);
    copy(element.m_nPaddingRight, page.m_nPaddingRight);
    copy(element.m_nPaddingBottom, page.m_nPaddingBottom);
    copy(element.m_clrSeekTrack, page.m_clrSeekTrack);
    copy(element.m_clrSeekThumb, page.m_clrSeekThumb);
    copy(element.m_clrSeekThumbHover, page.m_clrSeekThumbHover);
    copy(element.m_nSeekSpacing, page.m_nSeekSpacing);
    copy(element.m_clrPlaylistText, page.m_clrPlaylistText);
    copy(element.m_clrPlaylistTextHover, page.m_clrPlaylistTextHover);
    copy(element.m_clrPlaylistBackground, page.m_clrPlaylistBackground);
    copy(element.m_clrPlaylistBackgroundHover, page.m_clrPlaylistBackgroundHover);
    copy(element.m_nPlaylistPaddingLeft, page.m_nPlaylistPaddingLeft);
    copy(element.m_nPlaylistPaddingTop, page.m_nPlaylistPaddingTop);
    copy(element.m_nPlaylistPaddingRight, page.m_nPlaylistPaddingRight);
    copy(element.m_nPlaylistPaddingBottom, page.m_nPlaylistPaddingBottom);
}

bool SameTracks(const CStringArray& a, const CStringArray& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

void CopyTracks(const CStringArray& from, CStringArray& to)
{
    to.RemoveAll();
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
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

void RunPropertiesEditor(CQuillsiteExtension& element, HWND parent)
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

    CopyTracks(element.m_arrTracks, tracks.m_arrTracks);
    EachSetting(element, settings, [](const auto& field, auto& member) { member = field; });

    sheet.AddPage(&tracks);
    sheet.AddPage(&settings);
    if (sheet.DoModal() != IDOK)
        return;

    if (!SameTracks(tracks.m_arrTracks, element.m_arrTracks))
        CopyTracks(tracks.m_arrTracks, element.m_arrTracks);
    EachSetting(element, settings, [](auto& field, const auto& member) { field = member; });
    element.StoreBreakpointData();
}
