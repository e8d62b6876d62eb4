/*
 * Finds the module file, opens it with dlopen and resolves its functions, throwing when a step
 * fails, so that a constructed Module has its five exports set. StoreBreakpointData is looked up
 * only on its first call. Elements from CreateElement are deleted through a pointer to their
 * Module, which must therefore outlive them.
 */
#include "host/ModuleLoader.h"

#include "host/Errors.h"
#include "host/Locations.h"

#include <dlfcn.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qshost
{
namespace
{
constexpr char kModuleName[] = "Jukelet.uqsx";
// The member's symbol in the module's dynamic table (Itanium C++ names).
constexpr char kStoreBreakpointData[] = "_ZN19CQuillsiteExtension19StoreBreakpointDataEv";

// An explicit path is the only candidate: when it is no file, the usual folders are not tried
// instead.
std::string FindModule(const std::string& explicitPath)
{
    if (!explicitPath.empty())
    {
        std::error_code error;
        if (!fs::is_regular_file(explicitPath, error))
            throw BadInput("--module: " + explicitPath + " is not a file");
        // Made absolute because dlopen searches the library path for a name without a slash and
        // would pass over the current folder.
        return fs::absolute(explicitPath).string();
    }
    std::string looked;
    for (const fs::path& folder : ModuleFolders())
    {
        std::error_code error;
        if (fs::is_regular_file(folder / kModuleName, error))
            return (folder / kModuleName).string();
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    throw Failure(std::string("cannot find ") + kModuleName + " in " + looked +
                  "; give its path with --module");
}
} // namespace

Module::Module(const std::string& explicitPath) : m_path(FindModule(explicitPath))
{
    // RTLD_LOCAL: the module's symbols stay its own, as they would in a host process.
    // RTLD_NODELETE: like a host, qshost keeps the module mapped until it exits, so the module's
    // process-wide tables (stock objects, window registry) stay reachable to the end.
    m_handle = ::dlopen(m_path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!m_handle)
    {
        // dlerror forgets its message once it is read, so it is read once and kept.
        const char* reason = ::dlerror();
        std::string message = "cannot load " + m_path + ": " + (reason ? reason : "unknown reason");
        throw explicitPath.empty() ? Failure(message) : BadInput(message);
    }
    GetToolbarBitmap = reinterpret_cast<GetToolbarBitmapFn>(Symbol("GetToolbarBitmap", "GetToolbarBitmap"));
    GetToolbarText = reinterpret_cast<GetToolbarTextFn>(Symbol("GetToolbarText", "GetToolbarText"));
    CreateExtensionObject =
        reinterpret_cast<CreateExtensionObjectFn>(Symbol("CreateExtensionObject", "CreateExtensionObject"));
    DeleteExtensionObject =
        reinterpret_cast<DeleteExtensionObjectFn>(Symbol("DeleteExtensionObject", "DeleteExtensionObject"));
    GetDescription = reinterpret_cast<GetDescriptionFn>(Symbol("GetDescription", "GetDescription"));
}

Module::~Module()
{
    if (m_handle)
        ::dlclose(m_handle);
}

void* Module::Symbol(const char* name, const char* readable)
{
    ::dlerror();
    void* symbol = ::dlsym(m_handle, name);
    if (!symbol)
    {
        ::dlclose(m_handle);
        // Symbol is called from the constructor, and ~Module does not run for an object whose
        // constructor throws. The handle is therefore closed here, and cleared so that it cannot
        // be closed twice.
        m_handle = nullptr;
        throw Failure(m_path + " does not export " + readable + "; it is not a usable element module");
    }
    return symbol;
}

void Module::StoreBreakpointData(CQuillsiteExtension* element)
{
    // A non-virtual member takes the object as its first argument.
    if (!m_storeBreakpointData)
    {
        ::dlerror();
        m_storeBreakpointData =
            reinterpret_cast<void (*)(CQuillsiteExtension*)>(::dlsym(m_handle, kStoreBreakpointData));
        // Unlike in Symbol, the handle stays open: the Module is complete by now and its
        // destructor closes it.
        if (!m_storeBreakpointData)
            throw Failure(m_path + " does not export CQuillsiteExtension::StoreBreakpointData");
    }
    m_storeBreakpointData(element);
}

ElementPtr CreateElement(Module& module)
{
    CQuillsiteExtension* element = module.CreateExtensionObject();
    if (!element)
        throw Failure("the module created no element (CreateExtensionObject returned null)");
    return ElementPtr(element, ElementDeleter{&module});
}
} // namespace qshost
