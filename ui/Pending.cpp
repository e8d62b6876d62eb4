// Placeholder until the editor lands.
#include "core/QuillsiteExtension.h"
void CQuillsiteExtension::Properties(HWND) {}
