#include "core/ModuleEntry.h"

#include <new>

// Plain data, constant-initialised: the module keeps no object that needs a constructor.
static AFX_EXTENSION_MODULE g_extensionModule = {FALSE, nullptr, nullptr};

BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!AfxInitExtensionModule(g_extensionModule, instance))
            return 0;
        // The chain owns the entry; AfxTermExtensionModule ends it.
        if (!new (std::nothrow) CDynLinkLibrary(g_extensionModule))
        {
            AfxTermExtensionModule(g_extensionModule);
            return 0;
        }
    }
    else if (reason == DLL_PROCESS_DETACH)
        AfxTermExtensionModule(g_extensionModule);
    return 1;
}

HINSTANCE GetExtensionInstance()
{
    return g_extensionModule.hModule;
}
