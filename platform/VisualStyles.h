// The visual-styles library's entry points, bound at run time by name ("UxTheme.dll").
#pragma once

#include "WinTypes.h"

typedef LONG HRESULT;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);

JK_DECLARE_HANDLE(HTHEME);

// Parts and states of the combo box class ("COMBOBOX").
constexpr int CP_DROPDOWNBUTTON = 1;
constexpr int CBXS_NORMAL = 1;
constexpr int CBXS_HOT = 2;
constexpr int CBXS_PRESSED = 3;
constexpr int CBXS_DISABLED = 4;

typedef HTHEME (*PFN_OPENTHEMEDATA)(HWND window, LPCWSTR classList);
typedef HRESULT (*PFN_CLOSETHEMEDATA)(HTHEME theme);
typedef HRESULT (*PFN_DRAWTHEMEBACKGROUND)(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                           const RECT* clip);
typedef BOOL (*PFN_ISAPPTHEMED)();
