#include "CLocale.h"

static locale_t CLocale()
{
    // Created once and kept: the C locale object is immutable and shared.
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

CLocaleScope::CLocaleScope() : m_previous(uselocale(CLocale())) {}

CLocaleScope::~CLocaleScope()
{
    uselocale(m_previous);
}
