// Text that comes from outside the author's hands (tags, playlists, file names, addresses) made fit
// for the page: as a title it must show as written, as an address it must stay inside its attribute.
#pragma once

#include "platform/Export.h"

#include "CString.h"

// text as HTML that shows exactly text: "&", "<", ">", '"' and "'" written as character references,
// everything else unchanged.
JK_PLATFORM_API CString HtmlEscaped(const wchar_t* text);

// A web address as it may stand in a double-quoted attribute and still ask for the same thing: '"',
// "<", ">", blanks and control characters percent-encoded as their UTF-8 bytes, everything else
// (a "%" of an existing escape too) unchanged.
JK_PLATFORM_API CString AttributeSafeAddress(const wchar_t* address);
