/*
 * Saves both locales, installs the first name setlocale accepts and restores both on destruction,
 * so nested objects must end in reverse order.
 */
#include "tests/support/Locales.h"

#include <clocale>
#include <stdexcept>

namespace jktest
{
ScopedLocale::ScopedLocale(std::initializer_list<const char*> names) : m_saved(setlocale(LC_ALL, nullptr))
{
    for (const char* name : names)
        if (setlocale(LC_ALL, name))
        {
            m_active = true;
            // The C++ library may reject a name setlocale accepted; the C locale then stays
            // switched and the object active.
            try
            {
                std::locale::global(std::locale(name));
            }
            catch (const std::runtime_error&)
            {
            }
            break;
        }
}

ScopedLocale::~ScopedLocale()
{
    // Setting a named global C++ locale also sets the C locale, so the saved C locale must come
    // last.
    std::locale::global(m_savedGlobal);
    setlocale(LC_ALL, m_saved.c_str());
}

CommaLocale::CommaLocale() : m_locale({"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
{
    m_active = m_locale.Active() && std::string(localeconv()->decimal_point) == ",";
}
} // namespace jktest
