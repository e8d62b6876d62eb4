// How the platform's drawing objects look in Qt terms.
#pragma once

#include "platform/Export.h"

#include "platform/DcObjects.h"

#include <QColor>
#include <QFont>

JK_PLATFORM_QT_API QColor QtColor(COLORREF color);

// The font for a description. The face goes through the system's font matching, so a face that is not
// installed gets the closest substitute. A negative height is the character (em) height in pixels, a positive
// one the line height, 0 the default of 11 pixels; very large heights are capped at 4096 pixels.
JK_PLATFORM_QT_API QFont QtFont(const LOGFONTW& description);

// The contrast ratio of two colours (1 to 21), from their relative luminance in sRGB.
JK_PLATFORM_QT_API double ContrastRatio(const QColor& a, const QColor& b);

// The preferred colour when it stands out 3:1 against the background (the usual minimum for a
// control's boundary or focus), else black or white, whichever stands out more.
JK_PLATFORM_QT_API QColor StandingOut(const QColor& preferred, const QColor& background);
