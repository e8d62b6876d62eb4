// Placeholders until the web output lands.
#include "core/QuillsiteExtension.h"
// This and the four methods below return an empty string whatever the arguments and the element's
// fields hold.
CString CQuillsiteExtension::GetHtml(const wchar_t*) { return CString(); }
CString CQuillsiteExtension::GetHeaderHtml() { return CString(); }
CString CQuillsiteExtension::GetDocumentReadyScript() { return CString(); }
CString CQuillsiteExtension::GetCSS() { return CString(); }
CString CQuillsiteExtension::GetBreakPointCSS(int, int, int, int) { return CString(); }
