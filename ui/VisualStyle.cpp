#include "ui/VisualStyle.h"

#include "platform/DynamicLibrary.h"
#include "platform/Window.h"

#include <cwchar>

namespace
{
const wchar_t* const kLibraryName = L"UxTheme.dll";

template <class Entry> Entry Bind(HMODULE library, const char* name)
{
    // Through the generic function type, which any entry point may be cast from.
    return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// a begins with b over b's whole length, in any letter case.
bool BeginsWithNoCase(const wchar_t* a, const wchar_t* b)
{
    std::wstring_view text(a), prefix(b);
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}
} // namespace

CVisualStyle::CVisualStyle()
    : m_hTheme(nullptr), m_hLibrary(nullptr), m_bFreeLibrary(FALSE), m_szClassList{}, m_hWndTheme(nullptr),
      m_pfnOpenThemeData(nullptr), m_pfnCloseThemeData(nullptr), m_pfnDrawThemeBackground(nullptr),
      m_pfnIsAppThemed(nullptr)
{
    m_hLibrary = GetModuleHandleW(kLibraryName);
    if (!m_hLibrary)
    {
        m_hLibrary = LoadLibraryW(kLibraryName);
        if (m_hLibrary)
            m_bFreeLibrary = TRUE;
    }
    if (m_hLibrary)
    {
        m_pfnOpenThemeData = Bind<PFN_OPENTHEMEDATA>(m_hLibrary, "OpenThemeData");
        m_pfnCloseThemeData = Bind<PFN_CLOSETHEMEDATA>(m_hLibrary, "CloseThemeData");
        m_pfnDrawThemeBackground = Bind<PFN_DRAWTHEMEBACKGROUND>(m_hLibrary, "DrawThemeBackground");
        m_pfnIsAppThemed = Bind<PFN_ISAPPTHEMED>(m_hLibrary, "IsAppThemed");
    }
}

CVisualStyle::~CVisualStyle()
{
    CloseTheme(FALSE);
    if (m_hLibrary && m_bFreeLibrary)
    {
        FreeLibrary(m_hLibrary);
        m_hLibrary = nullptr;
    }
}

BOOL CVisualStyle::IsAppThemed()
{
    return m_pfnIsAppThemed ? m_pfnIsAppThemed() : FALSE;
}

HTHEME CVisualStyle::OpenTheme(HWND window, LPCWSTR classList)
{
    if (!m_pfnOpenThemeData)
        return nullptr;
    // The working list is cut to the field's size, so that it can always be kept.
    wchar_t list[kClassListSize] = {};
    if (classList && *classList)
        std::wcsncpy(list, classList, kClassListSize - 1);
    else
        GetClassNameW(window, list, kClassListSize);
    if (m_hTheme && BeginsWithNoCase(m_szClassList, list) && window == m_hWndTheme && IsWindow(window))
        return m_hTheme;
    CloseTheme(FALSE);
    m_hTheme = m_pfnOpenThemeData(window, list);
    m_szClassList[0] = L'\0';
    m_hWndTheme = nullptr;
    if (m_hTheme)
    {
        std::wcsncpy(m_szClassList, list, kClassListSize - 1);
        m_szClassList[kClassListSize - 1] = L'\0';
        m_hWndTheme = window;
    }
    return m_hTheme;
}

HRESULT CVisualStyle::DrawBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    if (!m_pfnDrawThemeBackground)
        return 1;
    return m_pfnDrawThemeBackground(m_hTheme, dc, part, state, rect, clip);
}

HRESULT CVisualStyle::CloseTheme(BOOL keepOpen)
{
    if (!m_hTheme || keepOpen)
        return 0;
    HRESULT result = 0;
    if (m_pfnCloseThemeData && IsWindow(m_hWndTheme))
    {
        // A fault inside the library's close must not take the editor with it; the handle is
        // forgotten all the same.
        try
        {
            result = m_pfnCloseThemeData(m_hTheme);
        }
        catch (...)
        {
            result = 1;
        }
    }
    m_hTheme = nullptr;
    m_szClassList[0] = L'\0';
    m_hWndTheme = nullptr;
    return result;
}
