// The system colour dialog.
#pragma once

#include "platform/Export.h"

#include "WinTypes.h"

constexpr DWORD CC_RGBINIT = 0x0001;
constexpr DWORD CC_FULLOPEN = 0x0002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x0004;
constexpr DWORD CC_ANYCOLOR = 0x0100;

struct CHOOSECOLORW
{
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCWSTR lpTemplateName;
};

// Runs the dialog modally over its owner, starting at rgbResult when CC_RGBINIT is set. TRUE with
// the chosen colour in rgbResult on OK; FALSE, with rgbResult unchanged, when it is cancelled.
JK_PLATFORM_QT_API BOOL ChooseColorW(CHOOSECOLORW* choose);
