/*
 * Finds the manual as a PDF beside the extension module and with the same name, and opens it when
 * an editor page is asked for help.
 */
#include "ui/Manual.h"

#include "core/ModuleEntry.h"
#include "platform/Shell.h"
#include "platform/qt/PropertySheet.h"

CString ManualPath()
{
    wchar_t path[260] = {};
    GetModuleFileNameW(GetExtensionInstance(), path, 260);
    CString manual(path);
    // ".qsx64" goes first: the other order would leave "Jukelet.pdf64".
    manual.Replace(L".qsx64", L".pdf");
    manual.Replace(L".qsx", L".pdf");
    manual.Replace(L".uqsx", L".pdf");
    return manual;
}

void OpenManual()
{
    ShellExecuteW(nullptr, L"open", ManualPath(), nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL EditorPageOnNotify(CPropertyPage& page, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == PSN_HELP)
        OpenManual();
    // Names the base class explicitly: a virtual call would reach CJukeletDlg::OnNotify, which
    // calls this function, and never end.
    return page.CPropertyPage::OnNotify(wParam, lParam, result);
}
