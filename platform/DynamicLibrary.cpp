#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unordered_map>

namespace
{
// What a library handle points at: a module record (its path; it carries no resources of ours)
// and the system loader's handle, with the uses counted through this layer.
struct LoadedLibrary : HINSTANCE__
{
    void* handle = nullptr;
    std::string file;
    int uses = 0;
};

// Made on first use, never destroyed: no global object with a constructor.
std::unordered_map<void*, LoadedLibrary*>& Libraries()
{
    static auto* libraries = new std::unordered_map<void*, LoadedLibrary*>;
    return *libraries;
}

LoadedLibrary* RecordFor(void* handle)
{
    auto& libraries = Libraries();
    auto it = libraries.find(handle);
    LoadedLibrary* record = it != libraries.end() ? it->second : nullptr;
    if (!record)
    {
        record = new LoadedLibrary;
        record->handle = handle;
        record->resources = nullptr;
        libraries.emplace(handle, record);
    }
    // The path of the object, for GetModuleFileNameW, as the loader found it.
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name)
        record->file = map->l_name;
    record->path = record->file.c_str();
    return record;
}

LoadedLibrary* Known(HMODULE module)
{
    for (auto& [handle, record] : Libraries())
        if (record == module)
            return record;
    return nullptr;
}

std::string ProgramFolder()
{
    char buffer[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    std::string path(buffer, size_t(length));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder of the module that code lies in (the extension beside its libraries, or the program
// itself).
std::string ModuleFolder(const void* code)
{
    Dl_info info{};
    if (!code || !dladdr(code, &info) || !info.dli_fname)
        return std::string();
    std::string path = info.dli_fname;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsFile(const std::string& path)
{
    struct stat status
    {
    };
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
} // namespace

CString SharedObjectNameFor(LPCWSTR name)
{
    CString path(name ? name : L"");
    path.Replace(L'\\', L'/');
    int slash = path.ReverseFind(L'/');
    CString folder = path.Left(slash + 1);
    CString file = path.Mid(slash + 1);
    if (file.IsEmpty())
        return CString();
    if (file.Find(L'.') < 0)
        file += L".dll";
    CString lower = file;
    lower.MakeLower();
    if (lower.GetLength() > 4 && lower.Right(4) == L".dll")
        file = L"lib" + file.Left(file.GetLength() - 4) + L".so";
    return folder + file;
}

HMODULE LoadLibraryW(LPCWSTR name)
{
    // The module asking is the one this call returns to.
    const void* caller = __builtin_return_address(0);
    std::string object = ToUtf8(SharedObjectNameFor(name).str());
    if (object.empty())
        return nullptr;
    void* handle = nullptr;
    if (object.find('/') == std::string::npos)
    {
        // Beside the program first, as the real platform looks in the application's folder; then
        // beside the module asking, where the libraries that come with it are.
        for (const std::string& folder : {ProgramFolder(), ModuleFolder(caller)})
        {
            std::string beside = folder + object;
            if (!folder.empty() && IsFile(beside))
                handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle)
                break;
        }
    }
    if (!handle)
        handle = dlopen(object.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    LoadedLibrary* record = RecordFor(handle);
    ++record->uses;
    return record;
}

HMODULE GetModuleHandleW(LPCWSTR name)
{
    std::string object = ToUtf8(SharedObjectNameFor(name).str());
    if (object.empty())
        return nullptr;
    void* handle = dlopen(object.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    // Asking counted a use with the loader; give it back (someone else still holds the library).
    dlclose(handle);
    return RecordFor(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    LoadedLibrary* record = Known(module);
    if (!record || !name)
        return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(record->handle, name));
}

BOOL FreeLibrary(HMODULE module)
{
    LoadedLibrary* record = Known(module);
    if (!record)
        return FALSE;
    void* handle = record->handle;
    bool last = record->uses <= 1;
    if (record->uses > 0)
        --record->uses;
    if (last)
    {
        Libraries().erase(handle);
        delete record;
    }
    return dlclose(handle) == 0;
}
