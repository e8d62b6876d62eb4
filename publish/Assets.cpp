// The element's assets for the host: the audio file of every track, in list order.
#include "core/QuillsiteExtension.h"

#include "platform/ExtractSubString.h"

int CQuillsiteExtension::GetAssetCount()
{
    return int(m_arrTracks.GetSize());
}

// The host passes only indices below GetAssetCount(); any other gives empty text.
CString CQuillsiteExtension::GetAssetFileName(int index)
{
    CString file;
    if (index >= 0 && index < m_arrTracks.GetSize())
        AfxExtractSubString(file, m_arrTracks[index], 0, L'|');
    return file;
}

// Only field 0 changes: the title, the image and a closing separator stay as they were.
// Any index outside the list changes nothing.
void CQuillsiteExtension::SetAssetFileName(int index, const wchar_t* name)
{
    if (index < 0 || index >= m_arrTracks.GetSize())
        return;
    CString& entry = m_arrTracks.ElementAt(index);
    int separator = entry.Find(L'|');
    CString rest = separator >= 0 ? entry.Mid(separator + 1) : CString();
    entry = CString(name) + L'|' + rest;
}
