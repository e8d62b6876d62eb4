// Control objects that speak to placed widgets in the platform's terms: the list control in
// report view and the up-down control. DDX_Control binds one to the widget with an id.
#pragma once

#include "platform/CString.h"
#include "platform/Window.h"
#include "ui/DialogLayoutExchange.h"

class CColorPicker;
class CFontComboBox;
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

class CListCtrl
{
public:
    void Attach(QWidget* widget);
    QTreeWidget* Widget() const { return m_list; }
    bool IsAttached() const { return m_list != nullptr; }

    // Appends a column (an index past the end appends); returns its index, -1 on failure.
    int InsertColumn(int column, const wchar_t* heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnWidth(int column) const;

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

class CSpinButtonCtrl
{
public:
    void Attach(QWidget* widget);
    CUpDownControl* Widget() const { return m_upDown; }
    bool IsAttached() const { return m_upDown != nullptr; }

    // UDM_SETRANGE: the arrows keep within lower..upper.
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    QWidget* GetBuddy() const;

private:
    CUpDownControl* m_upDown = nullptr;
};

// A plain combo box; indexes count from 0, CB_ERR for none.
class CComboBox
{
public:
    void Attach(QWidget* widget);
    QComboBox* Widget() const { return m_combo; }
    bool IsAttached() const { return m_combo != nullptr; }

    // Appends, or inserts in sorted place when the box keeps its list sorted; returns the index.
    int AddString(const wchar_t* text);
    int GetCount() const;
    CString GetLBText(int index) const;
    int GetCurSel() const;
    // -1 clears the selection; returns the index, CB_ERR when out of range or cleared.
    int SetCurSel(int index);

private:
    QComboBox* m_combo = nullptr;
};

// Binds the control object to the widget with that id, once.
void DDX_Control(CDataExchange* exchange, int id, CListCtrl& control);
void DDX_Control(CDataExchange* exchange, int id, CSpinButtonCtrl& control);
void DDX_Control(CDataExchange* exchange, int id, CComboBox& control);
void DDX_Control(CDataExchange* exchange, int id, CColorPicker& control);
void DDX_Control(CDataExchange* exchange, int id, CFontComboBox& control);
