// Field access for texts that pack records as separator-joined fields.
#pragma once

#include "platform/Export.h"

#include "CString.h"

// Field n is the text between the n-th and (n+1)-th separator (the first field starts the text,
// the last runs to its end). Returns FALSE and an empty text when the text has fewer fields.
JK_PLATFORM_API BOOL AfxExtractSubString(CString& field, const wchar_t* fullText, int index,
                                         wchar_t separator);

// The C run-time's _wtoi: leading white space, one optional sign, then digits up to the first
// non-digit; no digits read as 0. Wraps around on overflow instead of failing.
JK_PLATFORM_API int ParseLeadingInt(const wchar_t* text);
