// Folders and file copies with Windows-style paths. A backslash is a separator when the file
// system is touched; the texts themselves are never rewritten for the caller.
#pragma once

#include "platform/Export.h"

#include "CString.h"

#include <string>

// The path as the file system takes it: UTF-8, backslashes turned into "/".
JK_PLATFORM_API std::string NativePath(const wchar_t* path);

// Creates one folder; fails when it exists or its parent does not. Sets the last error.
JK_PLATFORM_API BOOL CreateDirectoryW(const wchar_t* path, void* securityAttributes);
// Copies a file, giving the copy the source's modification time; with failIfExists false an existing
// destination is replaced, unless it already matches the source: a regular file (not a link) of the
// same size, modification time and the permissions a copy would get, which is left as it is. While a
// WriteBatch is open the copy waits under a temporary name for the batch's commit, and a second copy
// of the same source to the same destination is done at once.
JK_PLATFORM_API BOOL CopyFileW(const wchar_t* source, const wchar_t* destination, BOOL failIfExists);
// True when path names a regular file (not a link) with the permissions a new file gets that holds
// exactly these bytes. While a WriteBatch is open, the file that will stand at path once the batch
// commits is compared, and a match is noted in the batch as left alone.
JK_PLATFORM_API bool FileHolds(const wchar_t* path, const void* data, size_t size);

// A file that replaces path only when complete: written under a temporary name beside it and renamed
// over it, so a link standing at path is replaced rather than written through, and a write that fails
// or is abandoned leaves whatever stood there before, with no temporary file behind.
class JK_PLATFORM_API ReplacingFile
{
public:
    explicit ReplacingFile(std::string path) : m_path(std::move(path)) {}
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file with the permission bits mode (less the umask); sets the last error.
    bool Create(unsigned mode);
    int Fd() const { return m_fd; }
    // Closes and renames the file over path (failing when path exists and failIfExists is set);
    // sets the last error and removes the temporary file on failure.
    bool Commit(bool failIfExists);
    // Closes the file and hands its temporary name to the caller, who then renames or removes it;
    // empty (and the file removed) when closing failed.
    std::string Detach();
    // Closes and removes the temporary file, leaving path as it was.
    void Abandon();
    // The errno of the last failure.
    int Error() const { return m_error; }

private:
    std::string m_path;
    std::string m_temporary;
    int m_fd = -1;
    int m_error = 0;
};
