// Runs a stretch of code under the "C" locale on this thread, so that number formatting
// never picks up a user's decimal comma.
#pragma once

#include "platform/Export.h"

#include <clocale>
#include <locale.h>

class JK_PLATFORM_API CLocaleScope
{
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};
