// The font-name list: a drop-down list that fills itself with the installed TrueType faces that
// are not symbol fonts, once, when it takes over its combo box. Choosing and storing the name is
// the page's work; the list is sorted when the combo box has the sort style (kSortedProperty).
#pragma once

#include "platform/FontEnum.h"
#include "platform/qt/DialogLayoutControls.h"

class CFontComboBox : public CComboBox
{
protected:
    // Fills the list from the font enumeration.
    void PreSubclassWindow() override;
    static int EnumFontProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);
};
