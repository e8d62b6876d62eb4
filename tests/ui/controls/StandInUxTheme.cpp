// A stand-in visual-styles library that logs every call into the test program. Built twice: with
// all four entry points, and (JK_STANDIN_PARTIAL) without CloseThemeData and DrawThemeBackground.
#include "StandInLog.h"

#include <dlfcn.h>

#include <cwchar>
#include <stdexcept>

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
// Finds the log by its symbol name at run time, so the program must export that symbol to the
// dynamic linker. If it does not, the result is null and the entry points fall back to a failure
// value without logging.
JK_STANDIN_LOG* Log()
{
    return static_cast<JK_STANDIN_LOG*>(dlsym(RTLD_DEFAULT, JK_STANDIN_LOG_SYMBOL));
}

// Runs when the library is mapped in, not on a repeated dlopen, which only raises the reference
// count. So loads counts real loads.
__attribute__((constructor)) void Loaded()
{
    if (JK_STANDIN_LOG* log = Log())
        ++log->loads;
}

__attribute__((destructor)) void Unloaded()
{
    if (JK_STANDIN_LOG* log = Log())
        ++log->unloads;
}
} // namespace

STANDIN_EXPORT HTHEME OpenThemeData(HWND window, LPCWSTR classList)
{
    JK_STANDIN_LOG* log = Log();
    if (!log)
        return nullptr;
    ++log->opens;
    log->lastWindow = window;
    std::wcsncpy(log->lastClassList, classList ? classList : L"", 511);
    // wcsncpy writes no terminator when the source fills all 511 characters, so the last element
    // is set by hand.
    log->lastClassList[511] = L'\0';
    // Checked after the logging, so a refused open still counts in opens.
    if (log->openFails)
        return nullptr;
    // A new handle for every open, so that reuse shows.
    return reinterpret_cast<HTHEME>(uintptr_t(0x7000 + 16 * log->opens));
}

STANDIN_EXPORT BOOL IsAppThemed()
{
    JK_STANDIN_LOG* log = Log();
    if (!log)
        return FALSE;
    ++log->themedQueries;
    return log->themed;
}

#ifndef JK_STANDIN_PARTIAL
STANDIN_EXPORT HRESULT CloseThemeData(HTHEME theme)
{
    JK_STANDIN_LOG* log = Log();
    if (!log)
        return E_FAIL;
    ++log->closes;
    log->lastTheme = theme;
    // The throw comes after the count, so a test can tell that the call arrived.
    if (log->throwOnClose)
        throw std::runtime_error("fault inside the close call");
    return S_OK;
}

STANDIN_EXPORT HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                           const RECT* clip)
{
    JK_STANDIN_LOG* log = Log();
    if (!log)
        return E_FAIL;
    ++log->draws;
    log->lastTheme = theme;
    log->lastDc = dc;
    log->lastPart = part;
    log->lastState = state;
    // A rectangle of -1 values stands for a null pointer in the log.
    log->lastRect = rect ? *rect : RECT{-1, -1, -1, -1};
    log->lastClip = clip ? *clip : RECT{-1, -1, -1, -1};
    return 0x1234;
}
#endif
