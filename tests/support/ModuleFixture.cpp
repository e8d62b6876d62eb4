/*
 * Sends the module its process attach on first need and registers the detach with atexit;
 * NewElement goes through Module() first, so the factory runs after the attach call.
 */
#include "tests/support/ModuleFixture.h"

#include "res/ResourceTable.h"

#include <cstdlib>

namespace jktest
{
namespace
{
HINSTANCE__ g_instance = {"Jukelet.uqsx", &g_jukeletResources};
bool g_attached = false;

void Detach()
{
    DllMain(&g_instance, DLL_PROCESS_DETACH, nullptr);
}
} // namespace

HINSTANCE Module()
{
    if (!g_attached)
    {
        g_attached = DllMain(&g_instance, DLL_PROCESS_ATTACH, nullptr) != 0;
        std::atexit(Detach);
    }
    return &g_instance;
}

ElementPtr NewElement()
{
    Module();
    return ElementPtr(CreateExtensionObject());
}
} // namespace jktest
