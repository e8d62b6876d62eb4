// Control objects that speak to placed widgets in the platform's terms: the list control in
// report view and the up-down control. DDX_Control binds one to the widget with an id.
#pragma once

#include "platform/Export.h"

#include "platform/CString.h"
#include "platform/Window.h"
#include "platform/qt/DialogLayoutExchange.h"

#include <QPointer>

class CUpDownControl;
class QComboBox;
class QTreeWidget;
class QWidget;

constexpr int LVCFMT_LEFT = 0;
constexpr int LVNI_ALL = 0;
constexpr int LVNI_FOCUSED = 1;
constexpr int LVNI_SELECTED = 2;
constexpr UINT LVIS_FOCUSED = 1;
constexpr UINT LVIS_SELECTED = 2;
constexpr DWORD LVS_EX_GRIDLINES = 0x01;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x20;

// The width of a thin window border, SM_CXBORDER on a standard desktop.
constexpr int kThinBorder = 1;

class JK_PLATFORM_QT_API CListCtrl
{
public:
    void Attach(QWidget* widget);
    QTreeWidget* Widget() const { return m_list; }
    bool IsAttached() const { return m_list != nullptr; }

    // Appends a column (an index past the end appends); returns its index, -1 on failure.
    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1);

    int GetItemCount() const;
    // Inserts a row with the text of its first cell; returns its index, -1 on failure.
    int InsertItem(int item, const wchar_t* text);
    BOOL SetItemText(int item, int subItem, const wchar_t* text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();

    // The next row after start (-1: from the first) with the flags' state; -1 when none.
    int GetNextItem(int start, int flags) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;

    DWORD GetExtendedStyle() const { return m_extendedStyle; }
    DWORD SetExtendedStyle(DWORD style);

    // The area inside the border, from (0, 0).
    void GetClientRect(RECT* rect) const;

private:
    QTreeWidget* m_list = nullptr;
    DWORD m_extendedStyle = 0;
};

class JK_PLATFORM_QT_API CSpinButtonCtrl
{
public:
    void Attach(QWidget* widget);
    CUpDownControl* Widget() const { return m_upDown; }
    bool IsAttached() const { return m_upDown != nullptr; }

    // UDM_SETRANGE: the arrows keep within lower..upper.
    void SetRange(int lower, int upper);
    // UDM_GETRANGE32: the range the arrows keep within (0..0 when not attached).
    void GetRange(int& lower, int& upper) const;
    // UDM_GETBUDDY: the field the arrows step (null when not attached).
    QWidget* GetBuddy() const;

private:
    CUpDownControl* m_upDown = nullptr;
};

// A combo box, as the platform's class offers it: it takes over a placed combo box and speaks to
// it; every call on an object without one gives CB_ERR (or empty text). Indexes count from 0.
class JK_PLATFORM_QT_API CComboBox
{
public:
    CComboBox();
    virtual ~CComboBox();
    CComboBox(const CComboBox&) = delete;
    CComboBox& operator=(const CComboBox&) = delete;

    // Takes over the combo box with that control id among parent's children.
    BOOL SubclassDlgItem(UINT id, QWidget* parent);
    // Takes over the combo box the handle names; FALSE for anything else, or when attached already.
    BOOL SubclassWindow(HWND comboBox);
    HWND GetSafeHwnd() const;
    QComboBox* GetComboBox() const;

    // Appends, or inserts in sorted place when the box keeps its list sorted (letter case does
    // not count); returns the index. Adding leaves the selection alone: a list without one stays
    // without.
    int AddString(LPCWSTR text);
    int GetCount() const;
    CString GetLBText(int index) const;
    int GetCurSel() const;
    // -1 clears the selection; returns the index, CB_ERR when out of range or cleared.
    int SetCurSel(int index);
    // The first entry beginning with prefix in any letter case, searching after startAfter and
    // wrapping round (-1: from the top).
    int FindString(int startAfter, LPCWSTR prefix) const;
    // FindString, then selects what it found; CB_ERR (selection unchanged) when nothing matches.
    int SelectString(int startAfter, LPCWSTR prefix);

protected:
    // Runs once the box is taken over; a subclass fills or adjusts it here.
    virtual void PreSubclassWindow();

private:
    QPointer<QComboBox> m_combo;
};

// Binds the control object to the widget with that id, once.
JK_PLATFORM_QT_API void DDX_Control(CDataExchange* exchange, int id, CListCtrl& control);
JK_PLATFORM_QT_API void DDX_Control(CDataExchange* exchange, int id, CSpinButtonCtrl& control);
JK_PLATFORM_QT_API void DDX_Control(CDataExchange* exchange, int id, CComboBox& control);
