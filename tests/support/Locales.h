// Tests that prove text does not follow the process locale switch the C and C++ locales for a
// while. A locale the machine lacks leaves the process as it was and reports itself inactive.
#pragma once

#include <initializer_list>
#include <locale>
#include <string>

namespace jktest
{
// The first of the names the machine has becomes the C and C++ locale, for the object's lifetime.
class ScopedLocale
{
public:
    explicit ScopedLocale(std::initializer_list<const char*> names);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool Active() const { return m_active; }

private:
    std::string m_saved;
    std::locale m_savedGlobal;
    bool m_active = false;
};

// A locale whose decimal point is a comma (German); active only when it has one.
class CommaLocale
{
public:
    CommaLocale();
    bool Active() const { return m_active; }

private:
    ScopedLocale m_locale;
    bool m_active = false;
};
} // namespace jktest
