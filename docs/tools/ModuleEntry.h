// Loading a built or installed module as a host does, for the tools that drive its editor.
#pragma once

#include "core/QuillsiteExtension.h"

#include <cstdio>
#include <dlfcn.h>

namespace jkdocs
{
// The module's element factory, resolved by name.
struct ModuleEntry
{
    CreateExtensionObjectFn create = nullptr;
    DeleteExtensionObjectFn destroy = nullptr;
};

// Loads the module at `path` (kept mapped until exit, as hosts do) and resolves its create and
// delete exports; on failure prints one line naming `tool` and the loader's reason and returns
// an entry whose functions are null.
inline ModuleEntry LoadModule(const char* tool, const char* path)
{
    ModuleEntry entry;
    if (void* module = dlopen(path, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
    {
        entry.create = reinterpret_cast<CreateExtensionObjectFn>(dlsym(module, "CreateExtensionObject"));
        entry.destroy = reinterpret_cast<DeleteExtensionObjectFn>(dlsym(module, "DeleteExtensionObject"));
    }
    if (!entry.create || !entry.destroy)
    {
        std::fprintf(stderr, "%s: cannot load %s: %s\n", tool, path, dlerror());
        entry = {};
    }
    return entry;
}
} // namespace jkdocs
