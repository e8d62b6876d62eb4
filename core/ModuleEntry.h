// The module's start and stop, and its own instance handle.
#pragma once

#include "platform/Resource.h"

// The entry the loader runs: registers the module in the chain of extension modules on attach,
// ends that on detach. Returns 0 to refuse the module.
BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// The handle kept by the entry at attach time: the module's resources and its file path.
HINSTANCE GetExtensionInstance();
