/*
 * Carries list, up-down and combo box calls, made in the platform's terms, over to Qt widgets that
 * already exist in a dialog. A DDX_Control overload finds the widget through the exchange and
 * attaches it on the first pass; later passes see the object attached and leave it alone. None of
 * the objects owns its widget: the list and up-down objects keep plain pointers, while the combo
 * box object keeps a QPointer, which turns null when the widget is destroyed. Methods therefore
 * test for a widget before using it, and rows and entries live in the widget, not here.
 */
#include "platform/qt/DialogLayoutControls.h"

#include "platform/qt/DialogLayoutUpDown.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowHandle.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

// The cast gives null for null or for a widget of another type, so a wrong id leaves the object
// unattached.
void CListCtrl::Attach(QWidget* widget)
{
    m_list = qobject_cast<QTreeWidget*>(widget);
}

int CListCtrl::InsertColumn(int column, const wchar_t* heading, int, int width)
{
    if (!m_list || column < 0)
        return -1;
    // A column past the end is appended: with 2 columns, asking for 9 gives index 2. Callers need
    // the returned index, not the one they passed.
    int index = std::min(column, m_list->columnCount());
    QTreeWidgetItem* header = m_list->headerItem();
    QStringList labels;
    // Qt sets header labels as a whole list, so the present ones are read first and the new one is
    // put among them: A, B with N at 1 becomes A, N, B.
    for (int i = 0; i < m_list->columnCount(); ++i)
        labels << header->text(i);
    labels.insert(index, ToQString(heading));
    m_list->setColumnCount(int(labels.size()));
    m_list->setHeaderLabels(labels);
    m_list->headerItem()->setTextAlignment(index, Qt::AlignLeft | Qt::AlignVCenter);
    m_list->header()->setSectionResizeMode(index, QHeaderView::Interactive);
    // A negative width, which is the default argument, leaves the section at the size Qt gave it.
    if (width >= 0)
        m_list->header()->resizeSection(index, width);
    return index;
}

int CListCtrl::GetItemCount() const
{
    return m_list ? m_list->topLevelItemCount() : 0;
}

int CListCtrl::InsertItem(int item, const wchar_t* text)
{
    if (!m_list || item < 0)
        return -1;
    // Clamped like the columns: with 3 rows, item 10 becomes row 3. Later SetItemText calls must
    // use the returned index.
    int index = std::min(item, m_list->topLevelItemCount());
    auto* row = new QTreeWidgetItem();
    row->setText(0, ToQString(text));
    // From here the tree owns the row and deletes it on clear; DeleteItem takes it back first.
    m_list->insertTopLevelItem(index, row);
    return index;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const wchar_t* text)
{
    QTreeWidgetItem* row = m_list ? m_list->topLevelItem(item) : nullptr;
    // The row is null for an index out of range, but the column needs its own test, because a tree
    // item accepts text for columns the tree does not show.
    if (!row || subItem < 0 || subItem >= m_list->columnCount())
        return FALSE;
    row->setText(subItem, ToQString(text));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    QTreeWidgetItem* row = m_list ? m_list->topLevelItem(item) : nullptr;
    if (!row)
        return CString();
    return FromQString(row->text(subItem));
}

BOOL CListCtrl::DeleteItem(int item)
{
    // Taking the item out only detaches it from the tree, so it must be deleted here.
    QTreeWidgetItem* row = m_list ? m_list->takeTopLevelItem(item) : nullptr;
    if (!row)
        return FALSE;
    delete row;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    if (!m_list)
        return FALSE;
    m_list->clear();
    return TRUE;
}

int CListCtrl::GetNextItem(int start, int flags) const
{
    if (!m_list)
        return -1;
    // Starting at start + 1 makes -1 begin with row 0 and lets a caller pass the last result back
    // to go on.
    for (int i = start + 1; i < m_list->topLevelItemCount(); ++i)
    {
        // The LVNI and LVIS bits for focused (1) and selected (2) have the same values, so the
        // flags serve directly as a state mask. With both set, a row must have both; with LVNI_ALL
        // the comparison is 0 with 0 and the next row matches.
        if (GetItemState(i, UINT(flags & (LVNI_SELECTED | LVNI_FOCUSED))) ==
            UINT(flags & (LVNI_SELECTED | LVNI_FOCUSED)))
            return i;
    }
    return -1;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTreeWidgetItem* row = m_list ? m_list->topLevelItem(item) : nullptr;
    if (!row)
        return FALSE;
    // Only states named in mask change; a bit in state without its mask bit is ignored.
    if (mask & LVIS_SELECTED)
        row->setSelected((state & LVIS_SELECTED) != 0);
    if (mask & LVIS_FOCUSED)
    {
        // The focused row is Qt's current item. NoUpdate moves it without touching the selection,
        // which would otherwise follow it. Clearing acts only if this row is the current one, so
        // another row's focus stays.
        if (state & LVIS_FOCUSED)
            m_list->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        else if (m_list->currentItem() == row)
            m_list->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    QTreeWidgetItem* row = m_list ? m_list->topLevelItem(item) : nullptr;
    if (!row)
        return 0;
    UINT state = 0;
    if (row->isSelected())
        state |= LVIS_SELECTED;
    if (m_list->currentItem() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style)
{
    DWORD previous = m_extendedStyle;
    m_extendedStyle = style;
    // Full-row select is the one style bit passed to the widget; the others are just stored for
    // GetExtendedStyle.
    if (m_list)
        m_list->setAllColumnsShowFocus((style & LVS_EX_FULLROWSELECT) != 0);
    return previous;
}

void CListCtrl::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    // Only the size is used, so the result starts at (0, 0) wherever the frame puts its contents.
    // Without a widget it is 0 by 0.
    QRect inside = m_list ? m_list->contentsRect() : QRect();
    *rect = RECT{0, 0, LONG(inside.width()), LONG(inside.height())};
}

void CSpinButtonCtrl::Attach(QWidget* widget)
{
    m_upDown = qobject_cast<CUpDownControl*>(widget);
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    if (m_upDown)
        m_upDown->SetRange(lower, upper);
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    lower = m_upDown ? m_upDown->Lower() : 0;
    upper = m_upDown ? m_upDown->Upper() : 0;
}

QWidget* CSpinButtonCtrl::GetBuddy() const
{
    return m_upDown ? m_upDown->GetBuddy() : nullptr;
}

void DDX_Control(CDataExchange* exchange, int id, CListCtrl& control)
{
    // The exchange runs for loading and for saving, so this is reached repeatedly. Once attached,
    // PrepareCtrl is skipped too, and the exchange's last prepared control stays what it was.
    if (!control.IsAttached())
        control.Attach(exchange->PrepareCtrl(id));
}

void DDX_Control(CDataExchange* exchange, int id, CSpinButtonCtrl& control)
{
    if (!control.IsAttached())
        control.Attach(exchange->PrepareCtrl(id));
}

CComboBox::CComboBox() = default;

CComboBox::~CComboBox() = default;

BOOL CComboBox::SubclassDlgItem(UINT id, QWidget* parent)
{
    return SubclassWindow(GetDlgItem(HwndOf(parent), int(id)));
}

BOOL CComboBox::SubclassWindow(HWND comboBox)
{
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(comboBox));
    if (!combo || m_combo)
        return FALSE;
    // Set before PreSubclassWindow, so that an override can already call AddString and the other
    // methods.
    m_combo = combo;
    PreSubclassWindow();
    return TRUE;
}

HWND CComboBox::GetSafeHwnd() const
{
    return m_combo ? HwndOf(m_combo) : nullptr;
}

QComboBox* CComboBox::GetComboBox() const
{
    return m_combo;
}

void CComboBox::PreSubclassWindow() {}

int CComboBox::AddString(LPCWSTR text)
{
    if (!m_combo || !text)
        return CB_ERR;
    QString item = ToQString(text);
    int index = m_combo->count();
    if (m_combo->property(kSortedProperty).toBool())
    {
        // After every entry that does not sort behind it, as a sorted list inserts.
        index = 0;
        // Equal entries count as not behind, so a new one goes after them: adding "BETA" to
        // "Alpha", "beta" gives index 2.
        while (index < m_combo->count() &&
               QString::compare(m_combo->itemText(index), item, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    // Qt selects the first entry put into an empty combo box. The state is noted before inserting
    // so that a list without a selection can be set back to none.
    const bool selected = m_combo->currentIndex() >= 0;
    m_combo->insertItem(index, item);
    if (!selected)
        m_combo->setCurrentIndex(-1);
    return index;
}

int CComboBox::GetCount() const
{
    return m_combo ? m_combo->count() : CB_ERR;
}

CString CComboBox::GetLBText(int index) const
{
    if (!m_combo || index < 0 || index >= m_combo->count())
        return CString();
    return FromQString(m_combo->itemText(index));
}

int CComboBox::GetCurSel() const
{
    return m_combo && m_combo->currentIndex() >= 0 ? m_combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    if (!m_combo)
        return CB_ERR;
    // Clearing with -1 and an index out of range take the same path: both drop the selection and
    // return CB_ERR.
    if (index < 0 || index >= m_combo->count())
    {
        m_combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    m_combo->setCurrentIndex(index);
    return index;
}

int CComboBox::FindString(int startAfter, LPCWSTR prefix) const
{
    if (!m_combo || !prefix)
        return CB_ERR;
    int count = m_combo->count();
    if (count == 0)
        return CB_ERR;
    QString wanted = ToQString(prefix);
    // The entry at startAfter is tried last. With 4 entries and startAfter 2 the order is 3, 0, 1,
    // 2; with startAfter 3, first is 4 and the remainder brings it back to 0.
    int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step)
    {
        int index = (first + step) % count;
        if (m_combo->itemText(index).startsWith(wanted, Qt::CaseInsensitive))
            return index;
    }
    return CB_ERR;
}

int CComboBox::SelectString(int startAfter, LPCWSTR prefix)
{
    int index = FindString(startAfter, prefix);
    if (index != CB_ERR)
        m_combo->setCurrentIndex(index);
    return index;
}

void DDX_Control(CDataExchange* exchange, int id, CComboBox& control)
{
    if (!control.GetSafeHwnd())
        control.SubclassWindow(HwndOf(exchange->PrepareCtrl(id)));
}
