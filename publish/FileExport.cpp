// Publish-time export: local media of the playlist below the root folder, the player script
// below the page's folder.
#include "core/QuillsiteExtension.h"

#include "core/PathFunctions.h"
#include "core/PlayerScript.h"
#include "publish/ResourceFile.h"
#include "res/ResourceIds.h"

#include "platform/FileSystem.h"

int CQuillsiteExtension::CopyFiles(const wchar_t* folder, const wchar_t*)
{
    CString root = GetPublishRoot(folder);
    for (INT_PTR i = 0; i < m_arrTracks.GetSize(); ++i)
    {
        CString file = TrackEntry::Get(m_arrTracks[i], TrackEntry::File);
        CString image = TrackEntry::Get(m_arrTracks[i], TrackEntry::Image);
        // A failed copy (a missing source, an unwritable destination) leaves that one file out.
        if (!IsRemoteUrl(file))
        {
            CString destination = root + PrepareImagesFolder(root, file) + FileNameOf(file);
            CopyFileW(file, destination, FALSE);
        }
        if (!image.IsEmpty() && !IsRemoteUrl(image))
        {
            CString destination = root + PrepareImagesFolder(root, image) + FileNameOf(image);
            CopyFileW(image, destination, FALSE);
        }
    }
    CString scriptFolder = CString(folder) + PrepareImagesFolder(folder, kPlayerScriptProbe);
    WriteResourceFile(kPlayerScriptFile, kPlayerScriptType, scriptFolder);
    // Publishing reports nothing to the host.
    return 1;
}
