// Small text and folder helpers shared by the markup, the head text and the file export.
#pragma once

#include "platform/CString.h"

// True when the text names a web address: "http:" or "https:" anywhere in it, in any letter case.
bool IsRemoteUrl(const wchar_t* text);

// The part of a local path after its last separator (backslash or "/"); the whole text when it has none.
// Callers test IsRemoteUrl first; a web address is never passed here.
CString FileNameOf(const wchar_t* path);

// Creates every folder along the path (separators: backslash and "/"; a leading one is passed over), ignoring
// failures on the way. True only when the last folder, the whole path, was created by this call.
bool CreateFolderPath(const wchar_t* path);
