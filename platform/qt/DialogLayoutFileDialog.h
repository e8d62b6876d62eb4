// The file-open dialog: a filter text in the platform's form ("description|patterns|...||"),
// the first pair selected at opening; the chosen file's full path afterwards. A file name given
// with its folder opens the dialog in that folder with the name filled in.
#pragma once

#include "platform/Export.h"

#include "platform/CString.h"

#include <QStringList>

#include <vector>

class QWidget;

constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
// Several existing files may be chosen at once (GetPathNames).
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

class JK_PLATFORM_QT_API CFileDialog
{
public:
    CFileDialog(BOOL openFileDialog, const wchar_t* defaultExtension = nullptr,
                const wchar_t* fileName = nullptr, DWORD flags = OFN_HIDEREADONLY,
                const wchar_t* filter = nullptr, QWidget* parent = nullptr);

    // IDOK with a file chosen, else IDCANCEL.
    INT_PTR DoModal();
    CString GetPathName() const { return m_pathNames.empty() ? CString() : m_pathNames.front(); }
    // Every file chosen, in the order the dialog gives them; one unless OFN_ALLOWMULTISELECT was set.
    const std::vector<CString>& GetPathNames() const { return m_pathNames; }

    // The filter as the Qt dialog takes it: one "description (patterns)" entry per pair, with
    // "*.*" meaning every file.
    static QStringList NameFilters(const wchar_t* filter);

private:
    bool m_open;
    CString m_defaultExtension;
    CString m_fileName;
    DWORD m_flags;
    QStringList m_filters;
    QWidget* m_parent;
    std::vector<CString> m_pathNames;
};
