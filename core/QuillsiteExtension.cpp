/*
 * Builds an element with its defaults and its logo, and answers the host's simpler calls. Move and
 * SetID record what the host passes in; many other methods are fixed answers, an empty string, 0
 * or no action, for features the element does not use. Properties hands the element to the editor
 * when one is linked in.
 */
#include "core/QuillsiteExtension.h"

#include "core/ModuleEntry.h"
#include "core/PropertiesEditor.h"

#include "platform/Gdi.h"
#include "res/ResourceIds.h"

namespace
{
constexpr COLORREF kLogoMaskColour = 0xC0C0C0;
} // namespace

// m_rect and m_nID get a value from the host (Move, SetID) or the project; zero until then.
CQuillsiteExtension::CQuillsiteExtension() : m_rect{0, 0, 0, 0}, m_nID(0), m_mapBreakpoints(10)
{
    // Must come before SetDefaults, which ends by filing the sizes under m_nBreakpoint.
    m_nBreakpoint = -1;
    SetDefaults();
    LoadLogo();
}

CQuillsiteExtension::~CQuillsiteExtension() = default;

void CQuillsiteExtension::LoadLogo()
{
    // Frees an earlier image list, so a repeated call does not try to create one over it.
    if (m_imgLogo.GetSafeHandle())
        m_imgLogo.DeleteImageList();
    HINSTANCE resources = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_LOGO), RT_BITMAP);
    HBITMAP logo = LoadBitmapW(resources, MAKEINTRESOURCE(IDB_LOGO));
    // The bitmap is part of the module; without it the element simply has no logo.
    if (!logo)
        return;
    BITMAP info{};
    GetObjectW(logo, sizeof info, &info);
    m_nLogoWidth = info.bmWidth;
    m_nLogoHeight = info.bmHeight;
    m_imgLogo.Create(m_nLogoWidth, m_nLogoHeight, ILC_COLOR8 | ILC_MASK, 0, 1);
    // Pixels of the mask colour, grey with 192 in each channel, become transparent. The list
    // copies the image, so the bitmap is still owned here and is deleted next.
    ImageList_AddMasked(m_imgLogo.m_hImageList, logo, kLogoMaskColour);
    DeleteObject(logo);
}

int CQuillsiteExtension::GetVersion()
{
    return 11;
}

void CQuillsiteExtension::Properties(HWND parent)
{
    // Tests the weak function's address, which is null in a program linked without the editor.
    if (RunPropertiesEditor)
        RunPropertiesEditor(*this, parent);
}

void CQuillsiteExtension::Move(const RECT* rect)
{
    m_rect = *rect;
}

int CQuillsiteExtension::UseDIV()
{
    return 1;
}

void CQuillsiteExtension::GetMinimumSize(int& width, int& height)
{
    width = 100;
    height = 100;
}

CString CQuillsiteExtension::GetBkColor()
{
    return CString();
}

CString CQuillsiteExtension::GetBkImage()
{
    return CString();
}

CString CQuillsiteExtension::GetUniqueName()
{
    return CString();
}

void CQuillsiteExtension::SetUniqueName(const wchar_t*) {}

void CQuillsiteExtension::SetSiteStructure(const wchar_t*) {}

void CQuillsiteExtension::SetID(int id)
{
    m_nID = id;
}

int CQuillsiteExtension::IncludePngFix()
{
    return 0;
}

int CQuillsiteExtension::GetURLCount()
{
    return 0;
}

CString CQuillsiteExtension::GetURL(int)
{
    return CString();
}

void CQuillsiteExtension::SetURL(int, const wchar_t*) {}

CString CQuillsiteExtension::GetStartofPageHTML()
{
    return CString();
}

void CQuillsiteExtension::IncludeFonts(CStringArray&) {}

CString CQuillsiteExtension::GetTheme()
{
    return CString();
}

void CQuillsiteExtension::SetStyleSheet(const wchar_t*) {}

CString CQuillsiteExtension::GetBeginOfBodyHTML()
{
    return CString();
}

CString CQuillsiteExtension::GetEndOfBodyHTML()
{
    return CString();
}

void CQuillsiteExtension::IncludeResource(CStringArray&) {}

int CQuillsiteExtension::GetDisplayMode()
{
    // Stored mode 1 is reported to the host as 3; any other value passes unchanged, so 0 stays 0.
    return m_nDisplayMode == 1 ? 3 : m_nDisplayMode;
}

void CQuillsiteExtension::SetFontLibraryFolder(const wchar_t*, const wchar_t*) {}

CString CQuillsiteExtension::GetFontLibrary()
{
    return CString();
}

void CQuillsiteExtension::SetFont(LOGFONTW) {}
