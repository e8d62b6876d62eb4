#include "ui/FontComboBox.h"

#include "platform/qt/WindowHandle.h"

#include <QComboBox>
#include <QWidget>

namespace
{
QString ToQString(const wchar_t* text)
{
    return QString::fromWCharArray(text ? text : L"");
}

// The list comparison of sorted boxes: letter case does not count.
int CompareItems(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}
} // namespace

CFontComboBox::CFontComboBox() = default;

CFontComboBox::~CFontComboBox() = default;

BOOL CFontComboBox::SubclassDlgItem(UINT id, QWidget* parent)
{
    return SubclassWindow(GetDlgItem(HwndOf(parent), int(id)));
}

BOOL CFontComboBox::SubclassWindow(HWND comboBox)
{
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(comboBox));
    if (!combo || m_combo)
        return FALSE;
    m_combo = combo;
    PreSubclassWindow();
    return TRUE;
}

HWND CFontComboBox::GetSafeHwnd() const
{
    return m_combo ? HwndOf(m_combo) : nullptr;
}

QComboBox* CFontComboBox::GetComboBox() const
{
    return m_combo;
}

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

int CFontComboBox::AddString(LPCWSTR text)
{
    if (!m_combo || !text)
        return CB_ERR;
    QString item = ToQString(text);
    int index = m_combo->count();
    if (m_combo->property(kSortedProperty).toBool())
    {
        // After every entry that does not sort behind it, as a sorted list inserts.
        index = 0;
        while (index < m_combo->count() && CompareItems(m_combo->itemText(index), item) <= 0)
            ++index;
    }
    // Adding leaves the selection alone: a list without one stays without.
    const bool selected = m_combo->currentIndex() >= 0;
    m_combo->insertItem(index, item);
    if (!selected)
        m_combo->setCurrentIndex(-1);
    return index;
}

int CFontComboBox::GetCount() const
{
    return m_combo ? m_combo->count() : CB_ERR;
}

CString CFontComboBox::GetLBText(int index) const
{
    if (!m_combo || index < 0 || index >= m_combo->count())
        return CString();
    return CString(m_combo->itemText(index).toStdWString());
}

int CFontComboBox::GetCurSel() const
{
    if (!m_combo || m_combo->currentIndex() < 0)
        return CB_ERR;
    return m_combo->currentIndex();
}

int CFontComboBox::SetCurSel(int index)
{
    if (!m_combo)
        return CB_ERR;
    if (index < 0 || index >= m_combo->count())
    {
        m_combo->setCurrentIndex(-1);
        return CB_ERR;
    }
    m_combo->setCurrentIndex(index);
    return index;
}

int CFontComboBox::FindString(int startAfter, LPCWSTR prefix) const
{
    if (!m_combo || !prefix)
        return CB_ERR;
    int count = m_combo->count();
    if (count == 0)
        return CB_ERR;
    QString wanted = ToQString(prefix);
    int first = (startAfter < 0 || startAfter >= count) ? 0 : startAfter + 1;
    for (int step = 0; step < count; ++step)
    {
        int index = (first + step) % count;
        if (m_combo->itemText(index).startsWith(wanted, Qt::CaseInsensitive))
            return index;
    }
    return CB_ERR;
}

int CFontComboBox::SelectString(int startAfter, LPCWSTR prefix)
{
    int index = FindString(startAfter, prefix);
    if (index != CB_ERR)
        m_combo->setCurrentIndex(index);
    return index;
}
