// In-process tests run the module's entry once, as the loader does for the shared library.
#pragma once

#include "core/ModuleEntry.h"
#include "core/QuillsiteExtension.h"

#include <memory>

namespace jktest
{
// The module's instance, attached on first use and detached at exit.
HINSTANCE Module();

struct ElementDeleter
{
    void operator()(CQuillsiteExtension* element) const { DeleteExtensionObject(element); }
};
using ElementPtr = std::unique_ptr<CQuillsiteExtension, ElementDeleter>;

// A new element through the module's own factory.
ElementPtr NewElement();
} // namespace jktest
