#include "publish/ResourceFile.h"

#include "core/ModuleEntry.h"

#include "platform/CFile.h"
#include "platform/FileSystem.h"

bool WriteResourceFile(const wchar_t* name, const wchar_t* type, const wchar_t* folder)
{
    // The module's own resources, not the host's: names match without regard to case.
    HINSTANCE module = GetExtensionInstance();
    HRSRC resource = FindResourceW(module, name, type);
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return true;
    DWORD size = SizeofResource(module, resource);

    // Only the new file's name is lower-cased: on a case-sensitive file system the folder must stay
    // as given, or the file would land in another folder or not at all.
    CString path(folder);
    while (!path.IsEmpty() && (path[path.GetLength() - 1] == L'\\' || path[path.GetLength() - 1] == L'/'))
        path = path.Left(path.GetLength() - 1);
    CString fileName(name);
    fileName.MakeLower();
    path += L'\\';
    path += fileName;

    // A file that already holds these bytes is left alone: a republish writes no script, and of the
    // many elements of one page only the first writes it.
    if (FileHolds(path, bytes, size_t(size)))
        return true;
    try
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes, UINT(size));
        file.Flush();
        file.Close();
    }
    catch (CFileException* e)
    {
        // The partly written file, if any, stays.
        e->Delete();
        return false;
    }
    return true;
}
