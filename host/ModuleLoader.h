// The element module, loaded at run time as the real host loads it: never linked, found by its file,
// its five exports resolved by name and the exported class's other members by their symbol names.
#pragma once

#include "core/QuillsiteExtension.h"

#include <memory>
#include <string>

namespace qshost
{
class Module
{
public:
    // explicitPath: the --module option, else empty (then: beside this executable, else the build folder).
    explicit Module(const std::string& explicitPath);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    const std::string& Path() const { return m_path; }

    GetToolbarBitmapFn GetToolbarBitmap = nullptr;
    GetToolbarTextFn GetToolbarText = nullptr;
    CreateExtensionObjectFn CreateExtensionObject = nullptr;
    DeleteExtensionObjectFn DeleteExtensionObject = nullptr;
    GetDescriptionFn GetDescription = nullptr;

    // The exported class's non-virtual StoreBreakpointData, found by its symbol name.
    void StoreBreakpointData(CQuillsiteExtension* element);

private:
    void* Symbol(const char* name, const char* readable);

    std::string m_path;
    void* m_handle = nullptr;
    void (*m_storeBreakpointData)(CQuillsiteExtension*) = nullptr;
};

struct ElementDeleter
{
    Module* module;
    void operator()(CQuillsiteExtension* element) const { module->DeleteExtensionObject(element); }
};
using ElementPtr = std::unique_ptr<CQuillsiteExtension, ElementDeleter>;

// A new element from the module's factory; a null result is a failure.
ElementPtr CreateElement(Module& module);
} // namespace qshost
