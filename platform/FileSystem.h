// Folders and file copies with Windows-style paths. A backslash is a separator when the file
// system is touched; the texts themselves are never rewritten for the caller.
#pragma once

#include "platform/Export.h"

#include "CString.h"

// The path as the file system takes it: UTF-8, backslashes turned into "/".
JK_PLATFORM_API std::string NativePath(const wchar_t* path);

// Creates one folder; fails when it exists or its parent does not. Sets the last error.
JK_PLATFORM_API BOOL CreateDirectoryW(const wchar_t* path, void* securityAttributes);
// Copies a file; with failIfExists false an existing destination is replaced.
JK_PLATFORM_API BOOL CopyFileW(const wchar_t* source, const wchar_t* destination, BOOL failIfExists);
