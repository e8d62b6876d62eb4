// The call log the stand-in visual-styles libraries keep in the test program, so that it outlives
// every load and unload of the library.
#pragma once

#include "platform/VisualStyles.h"

struct JK_STANDIN_LOG
{
    int loads;
    int unloads;
    int themedQueries;
    int opens;
    int closes;
    int draws;
    HWND lastWindow;
    wchar_t lastClassList[512];
    HTHEME lastTheme;
    HDC lastDc;
    int lastPart;
    int lastState;
    RECT lastRect;
    RECT lastClip;
    // What the stand-in does, set by the tests.
    int themed;
    int openFails;
    int throwOnClose;
};

#define JK_STANDIN_LOG_SYMBOL "jk_uxtheme_standin_log"
