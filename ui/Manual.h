// The manual: a PDF file beside the module, opened by the shell.
#pragma once

#include "platform/CString.h"

class CPropertyPage;

// The manual's path: the module's own path with its suffix turned into ".pdf".
CString ManualPath();
// Hands the manual's path to the shell's "open"; nothing is reported whatever happens.
void OpenManual();

// The notification handler both editor pages share: the sheet's Help opens the manual, and
// every notification then goes on to the base page.
BOOL EditorPageOnNotify(CPropertyPage& page, WPARAM wParam, LPARAM lParam, LRESULT* result);
