// Themed drawing through the visual-styles library, bound at run time so that the editor also
// works where the library is missing. Keeps one theme handle open for one window and class list.
#pragma once

#include "platform/Resource.h"
#include "platform/VisualStyles.h"

class CVisualStyle
{
public:
    CVisualStyle();
    ~CVisualStyle();
    CVisualStyle(const CVisualStyle&) = delete;
    CVisualStyle& operator=(const CVisualStyle&) = delete;

    // False when the library or its entry point is missing.
    BOOL IsAppThemed();
    // The theme for the window and class list (null or empty: the window's class name); the open
    // handle is reused when it was opened for the same window, still existing, and a class list
    // that begins with this one in any letter case. Null when it cannot be opened.
    HTHEME OpenTheme(HWND window, LPCWSTR classList);
    // Draws with the open theme; 1 without drawing when the entry point is missing.
    HRESULT DrawBackground(HDC dc, int part, int state, const RECT* rect, const RECT* clip);
    // keepOpen: leave the handle for the next paint (result 0). Otherwise closes it (when its window
    // still exists) and forgets it; 1 when the library's close call raised an exception.
    HRESULT CloseTheme(BOOL keepOpen);

    // The state, for those who check the cache.
    HTHEME GetTheme() const { return m_hTheme; }
    HWND GetThemeWindow() const { return m_hWndTheme; }
    const wchar_t* GetClassList() const { return m_szClassList; }
    HMODULE GetLibrary() const { return m_hLibrary; }
    BOOL LoadedLibrary() const { return m_bFreeLibrary; }

    static constexpr int kClassListSize = 260;

private:
    HTHEME m_hTheme;
    HMODULE m_hLibrary;
    BOOL m_bFreeLibrary;
    wchar_t m_szClassList[kClassListSize];
    HWND m_hWndTheme;
    PFN_OPENTHEMEDATA m_pfnOpenThemeData;
    PFN_CLOSETHEMEDATA m_pfnCloseThemeData;
    PFN_DRAWTHEMEBACKGROUND m_pfnDrawThemeBackground;
    PFN_ISAPPTHEMED m_pfnIsAppThemed;
};
