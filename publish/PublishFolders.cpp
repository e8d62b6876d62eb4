// Where published files go: the sub-folders by extension, the root folder and the shared prefix.
#include "core/QuillsiteExtension.h"

#include "core/PathFunctions.h"

#include "platform/ExtractSubString.h"

namespace
{
// The extension as the C run-time's path splitting takes it: from the last "." of the last path
// component (ended by a backslash or "/") to the end, dot included; empty when that component has none.
CString ExtensionOf(const CString& path)
{
    int componentStart = 0;
    int dot = -1;
    for (int i = 0; i < path.GetLength(); ++i)
    {
        wchar_t ch = path[i];
        if (ch == L'\\' || ch == L'/')
        {
            componentStart = i + 1;
            dot = -1;
        }
        else if (ch == L'.')
            dot = i;
    }
    return dot >= componentStart ? path.Mid(dot) : CString();
}
} // namespace

void CQuillsiteExtension::SetPublishFolders(CStringArray& folders)
{
    m_arrPublishFolders.RemoveAll();
    m_arrPublishFolders.Copy(folders);
}

void CQuillsiteExtension::SetRootFolder(const wchar_t* folder)
{
    m_strRootFolder = folder;
}

void CQuillsiteExtension::SetSharedFolder(const wchar_t* folder)
{
    m_strSharedFolder = folder;
}

CString CQuillsiteExtension::GetSharedFolder()
{
    return m_strSharedFolder;
}

CString CQuillsiteExtension::GetPublishRoot(const wchar_t* folder)
{
    return m_strRootFolder.IsEmpty() ? CString(folder) : m_strRootFolder;
}

CString CQuillsiteExtension::GetPublishSubFolder(const wchar_t* path)
{
    CString extension = ExtensionOf(CString(path));
    if (extension.IsEmpty())
        return CString();
    extension.MakeLower();
    extension.Remove(L'.');

    // Every entry is compared in lower case and kept that way; the last match wins.
    CString result;
    for (INT_PTR i = 0; i < m_arrPublishFolders.GetSize(); ++i)
    {
        CString& entry = m_arrPublishFolders.ElementAt(i);
        entry.MakeLower();
        CString entryExtension;
        AfxExtractSubString(entryExtension, entry, 0, L'|');
        if (entryExtension == extension)
            AfxExtractSubString(result, entry, 1, L'|');
    }
    return result;
}

CString CQuillsiteExtension::PrepareImagesFolder(const wchar_t* folder, const wchar_t* file)
{
    CString sub = GetPublishSubFolder(file);
    // Also run without a sub-folder: then it makes sure the folder itself exists. Whether it does is
    // found out by the copy that follows.
    CreateFolderPath(CString(folder) + sub);
    return sub.IsEmpty() ? CString() : sub + L'\\';
}
