// Text between the platform's wide strings and Qt's: the one conversion every Qt part uses.
#pragma once

#include "platform/CString.h"
#include "platform/Export.h"

#include <QString>

// A null text reads as empty.
JK_PLATFORM_QT_API QString ToQString(const wchar_t* text);
JK_PLATFORM_QT_API QString ToQString(const CString& text);
JK_PLATFORM_QT_API CString FromQString(const QString& text);
