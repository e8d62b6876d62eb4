// Libraries loaded at run time. A Windows-style name "X.dll" stands for the shared object "libX.so";
// a name without a folder is looked for beside the program first, then beside the module that
// asks (the extension and the libraries that come with it), then where the system loader looks.
#pragma once

#include "platform/Export.h"

#include "Resource.h"

typedef INT_PTR (*FARPROC)();

// Loads the library (or counts one more use of it when it is loaded); null when it cannot be found.
JK_PLATFORM_API HMODULE LoadLibraryW(LPCWSTR name);
// The library when something in the process has already loaded it, without counting a use; null otherwise.
JK_PLATFORM_API HMODULE GetModuleHandleW(LPCWSTR name);
// The exported entry point, or null.
JK_PLATFORM_API FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// Counts one use less; the library leaves the process when no use is left.
JK_PLATFORM_API BOOL FreeLibrary(HMODULE module);

// The shared object a Windows-style library name stands for: "UxTheme.dll" -> "libUxTheme.so",
// "C:\Libs\Foo.dll" -> "C:/Libs/libFoo.so"; a name without an extension gets ".dll" first.
JK_PLATFORM_API CString SharedObjectNameFor(LPCWSTR name);
