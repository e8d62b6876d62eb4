#include "ui/FontComboBox.h"

void CFontComboBox::PreSubclassWindow()
{
    HWND window = GetSafeHwnd();
    HDC dc = GetDC(window);
    EnumFontsW(dc, nullptr, &CFontComboBox::EnumFontProc, reinterpret_cast<LPARAM>(this));
    ReleaseDC(window, dc);
}

int CFontComboBox::EnumFontProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data)
{
    auto* self = reinterpret_cast<CFontComboBox*>(data);
    // Only TrueType faces, and no symbol fonts: the player's text needs letters. The type must be
    // TrueType alone (a device font with TrueType outlines is left out).
    if (fontType == TRUETYPE_FONTTYPE && font && font->lfCharSet != SYMBOL_CHARSET)
        self->AddString(font->lfFaceName);
    return 1;
}
