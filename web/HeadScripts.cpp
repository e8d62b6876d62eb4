// The element's part of the page head: the player script and the start-up code that makes one
// player for this element once the document is parsed.
#include "core/QuillsiteExtension.h"

CString CQuillsiteExtension::GetHeaderHtml()
{
    // Any name with the extension js: the file export places the script by the same name, so the
    // reference and the file agree. No shared prefix: the script goes below the page's folder.
    const CString subFolder = GetPublishSubFolder(L"x.js");
    CString text;
    text.Preallocate(256 + subFolder.GetLength());
    text += L"<script type=\"text/javascript\" src=\"";
    if (!subFolder.IsEmpty())
    {
        text += subFolder;
        text += L'/';
    }
    text += L"jukelet.min.js\"></script>\r\n"
            L"<script type=\"text/javascript\">\r\n"
            L"document.addEventListener('DOMContentLoaded', function(event)\r\n"
            L"{\r\n"
            L"   var $ID$ = new jukelet('#$ID$');\r\n"
            L"});\r\n"
            L"</script>\r\n";
    return text;
}

// The start-up code travels in the head text.
CString CQuillsiteExtension::GetDocumentReadyScript()
{
    return CString();
}
