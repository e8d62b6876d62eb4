// A library with four of the five exports of an element module: qshost must refuse it.
#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void* GetToolbarBitmap()
{
    return nullptr;
}
EXPORT int GetToolbarText(wchar_t*, unsigned int)
{
    return 0;
}
EXPORT void* CreateExtensionObject()
{
    return nullptr;
}
EXPORT void DeleteExtensionObject(void*) {}
