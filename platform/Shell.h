// The shell's "open": hands a document or address to the desktop's handler for it.
#pragma once

#include "platform/Export.h"

#include "WinTypes.h"

#include <string>
#include <vector>

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

// ShellExecute's results: above 32 on success, else one of these.
constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_OOM = 8;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

// Opens file with the verb "open" (a null verb means the same). The file goes to xdg-open as one
// argument, never through a shell; the handler runs detached, so the call does not wait for it.
// Parameters, working folder and show command have no counterpart and are ignored.
JK_PLATFORM_API HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                        LPCWSTR directory, int showCommand);

// Starts the program argv[0] (found on PATH) with the given arguments and does not wait for it.
// Returns false when it could not be started.
using ShellLauncher = bool (*)(const std::vector<std::string>& argv);

// Replaces the launcher (tests record the command instead of running it); null restores the
// default. Returns the launcher that was set before.
JK_PLATFORM_API ShellLauncher SetShellLauncher(ShellLauncher launcher);
