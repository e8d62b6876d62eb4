// The element's assets for the host: the audio file of every track, in list order.
#include "core/QuillsiteExtension.h"

int CQuillsiteExtension::GetAssetCount()
{
    return int(m_arrTracks.GetSize());
}

// The host passes only indices below GetAssetCount(); any other gives empty text.
CString CQuillsiteExtension::GetAssetFileName(int index)
{
    if (index < 0 || index >= m_arrTracks.GetSize())
        return CString();
    return TrackEntry::Get(m_arrTracks[index], TrackEntry::File);
}

// Only field 0 changes: the title, the image and a closing separator stay as they were.
// Any index outside the list changes nothing.
void CQuillsiteExtension::SetAssetFileName(int index, const wchar_t* name)
{
    if (index < 0 || index >= m_arrTracks.GetSize())
        return;
    CString& entry = m_arrTracks.ElementAt(index);
    entry = TrackEntry::WithFile(entry, name);
}
