// Placeholders until publishing lands.
#include "core/QuillsiteExtension.h"
// Reports 1 without touching any file.
int CQuillsiteExtension::CopyFiles(const wchar_t*, const wchar_t*) { return 1; }
void CQuillsiteExtension::SetPublishFolders(CStringArray& folders) { m_arrPublishFolders.Copy(folders); }
void CQuillsiteExtension::SetRootFolder(const wchar_t* folder) { m_strRootFolder = folder; }
void CQuillsiteExtension::SetSharedFolder(const wchar_t* folder) { m_strSharedFolder = folder; }
CString CQuillsiteExtension::GetSharedFolder() { return m_strSharedFolder; }
// A root folder, once set, replaces the caller's folder; until then that folder is returned as it
// came.
CString CQuillsiteExtension::GetPublishRoot(const wchar_t* folder) { return m_strRootFolder.IsEmpty() ? CString(folder) : m_strRootFolder; }
CString CQuillsiteExtension::GetPublishSubFolder(const wchar_t*) { return CString(); }
// Creates no folder; the empty text means that a path built with it stays directly in the folder.
CString CQuillsiteExtension::PrepareImagesFolder(const wchar_t*, const wchar_t*) { return CString(); }
int CQuillsiteExtension::GetAssetCount() { return int(m_arrTracks.GetSize()); }
// Empty text for every index, also for those GetAssetCount counts.
CString CQuillsiteExtension::GetAssetFileName(int) { return CString(); }
void CQuillsiteExtension::SetAssetFileName(int, const wchar_t*) {}
