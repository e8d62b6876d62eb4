// The element's part of the page head: the player script and the start-up code that makes one
// player for this element once the document is parsed.
#include "core/QuillsiteExtension.h"

#include "core/PlayerScript.h"

CString CQuillsiteExtension::GetHeaderHtml()
{
    // No shared prefix: the script goes below the page's folder.
    const CString subFolder = GetPublishSubFolder(kPlayerScriptProbe);
    CString text;
    text.Preallocate(256 + subFolder.GetLength());
    text += L"<script type=\"text/javascript\" src=\"";
    if (!subFolder.IsEmpty())
    {
        text += subFolder;
        text += L'/';
    }
    text += kPlayerScriptFile;
    text += L"\"></script>\r\n"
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
