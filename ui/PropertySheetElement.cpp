// The element's Properties: the sheet with the Tracks and Settings pages on copies of the
// settings; the element changes only when the sheet ends with OK.
#include "core/PropertiesEditor.h"
#include "core/QuillsiteExtension.h"
#include "core/SettingsFields.h"
#include "platform/qt/PropertySheet.h"
#include "platform/qt/WindowHandle.h"
#include "ui/JukeletDlg.h"
#include "ui/SettingsPage.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace
{
// The settings fields the Settings page edits, each under the same name in the element and in the
// page: the settings table, read in one direction to copy in and in the other to copy out.
template <class Copy> void EachSetting(CQuillsiteExtension& element, CSettingsPage& page, Copy copy)
{
#define JUKELET_COPY_EDITED(member, value, item, control) copy(element.member, page.member);
#define JUKELET_SKIP_HIDDEN(member, value, item)
    JUKELET_SETTINGS_FIELDS(JUKELET_COPY_EDITED, JUKELET_SKIP_HIDDEN)
#undef JUKELET_COPY_EDITED
#undef JUKELET_SKIP_HIDDEN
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
