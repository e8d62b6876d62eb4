// The font-name list: a drop-down list that fills itself with the installed TrueType faces that
// are not symbol fonts, once, when it takes over its combo box. Choosing and storing the name is
// the page's work; the list is sorted when the combo box has the sort style (kSortedProperty).
#pragma once

#include "platform/CString.h"
#include "platform/FontEnum.h"
#include "platform/Window.h"

#include <QPointer>

class QComboBox;
class QWidget;

class CFontComboBox
{
public:
    CFontComboBox();
    virtual ~CFontComboBox();
    CFontComboBox(const CFontComboBox&) = delete;
    CFontComboBox& operator=(const CFontComboBox&) = delete;

    // Takes over the combo box with that control id among parent's children and fills it.
    BOOL SubclassDlgItem(UINT id, QWidget* parent);
    BOOL SubclassWindow(HWND comboBox);
    HWND GetSafeHwnd() const;
    QComboBox* GetComboBox() const;

    // The list, as a combo box offers it. Indexes count from 0; CB_ERR for none.
    // AddString inserts in sorted place when the box is sorted, else at the end; returns the index.
    int AddString(LPCWSTR text);
    int GetCount() const;
    CString GetLBText(int index) const;
    int GetCurSel() const;
    int SetCurSel(int index);
    // The first entry beginning with prefix in any letter case, searching after startAfter and
    // wrapping round (-1: from the top).
    int FindString(int startAfter, LPCWSTR prefix) const;
    // FindString, then selects what it found; CB_ERR (selection unchanged) when nothing matches.
    int SelectString(int startAfter, LPCWSTR prefix);

protected:
    virtual void PreSubclassWindow();
    static int EnumFontProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM data);

private:
    QPointer<QComboBox> m_combo;
};
