// Folders and file copies with Windows-style paths. A name that is read (a copy's source, a file
// opened for reading) is taken by its own bytes: on this system a backslash is an ordinary character
// of a file name, so no name can be made to reach another file. A path that is written (a copy's
// destination, a folder to create, a file created) is one the module composes from the host's folder
// texts, which use the backslash as separator: there a backslash is one. The texts themselves are
// never rewritten for the caller.
#pragma once

#include "platform/Export.h"

#include "CString.h"

#include <string>

// A name of a file to read as the file system takes it: its UTF-8 bytes, nothing rewritten.
JK_PLATFORM_API std::string NativePath(const wchar_t* path);
// A path to write, composed from the host's folder texts: UTF-8, backslashes turned into "/".
JK_PLATFORM_API std::string NativeWritePath(const wchar_t* path);

// Creates one folder (a path to write); fails when it exists or its parent does not. Sets the last error.
JK_PLATFORM_API BOOL CreateDirectoryW(const wchar_t* path, void* securityAttributes);
// Copies the file named source (by its own bytes) to destination (a path to write), giving the copy
// the source's modification time; with failIfExists false an existing destination is replaced, unless
// it already matches the source: a regular file (not a link) of the same size, modification time and
// the permissions a copy would get, which is left as it is. While a WriteBatch is open the copy waits
// under a temporary name for the batch's commit, and a second copy of the same source to the same
// destination is done at once.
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
