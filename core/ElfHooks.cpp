// Load and unload hooks of the shared library: ELF's counterpart of the loader calling the entry.
// Linked into the module only; tests attach the entry themselves.
#include "core/ModuleEntry.h"
#include "res/ResourceTable.h"

#include <dlfcn.h>

// The module's record; its path is filled in when the loader maps the file.
static HINSTANCE__ g_instance = {nullptr, &g_jukeletResources};
static bool g_attached = false;

__attribute__((constructor)) static void JukeletLoad()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&JukeletLoad), &info) && info.dli_fname)
        g_instance.path = info.dli_fname;
    // ELF gives a constructor no way to fail the load; a refused module keeps no instance,
    // so its exports create nothing.
    g_attached = DllMain(&g_instance, DLL_PROCESS_ATTACH, nullptr) != 0;
}

__attribute__((destructor)) static void JukeletUnload()
{
    if (g_attached)
        DllMain(&g_instance, DLL_PROCESS_DETACH, nullptr);
    g_attached = false;
}
