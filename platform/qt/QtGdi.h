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
