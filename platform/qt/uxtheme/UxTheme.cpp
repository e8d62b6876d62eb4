// The visual-styles library: theme handles for the classes it knows and their drawing with the
// application's Qt style. Handles are fixed records, so one left open costs nothing.
#include "platform/CString.h"
#include "platform/VisualStyles.h"
#include "platform/qt/PainterDC.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

#define UXTHEME_EXPORT extern "C" __attribute__((visibility("default")))

struct HTHEME__
{
    unsigned magic;
    const wchar_t* className;
};

namespace
{
constexpr unsigned kThemeMagic = 0x54484D31;
HTHEME__ g_comboBoxTheme = {kThemeMagic, L"COMBOBOX"};

bool SameName(const wchar_t* a, size_t length, const wchar_t* b)
{
    return EqualNoCase(std::wstring_view(a, length), b);
}

// The first class of the semicolon-separated list that has a theme.
HTHEME FindClass(const wchar_t* list)
{
    const wchar_t* start = list;
    while (*start)
    {
        const wchar_t* end = start;
        while (*end && *end != L';')
            ++end;
        const wchar_t* first = start;
        const wchar_t* last = end;
        while (first < last && *first == L' ')
            ++first;
        while (last > first && last[-1] == L' ')
            --last;
        if (SameName(first, size_t(last - first), g_comboBoxTheme.className))
            return &g_comboBoxTheme;
        start = *end ? end + 1 : end;
    }
    return nullptr;
}

bool Valid(HTHEME theme)
{
    return theme == &g_comboBoxTheme && theme->magic == kThemeMagic;
}

QStyle* Style()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
}

// The drop-down button: the right end of an editable combo box whose arrow part fills the
// rectangle, drawn clipped to it.
void DrawDropDownButton(QPainter& painter, QStyle& style, const QRect& rect, int state)
{
    QStyleOptionComboBox option;
    option.editable = true;
    option.frame = true;
    option.subControls = QStyle::SC_ComboBoxArrow | QStyle::SC_ComboBoxFrame;
    option.state = QStyle::State_Enabled;
    option.palette = QApplication::palette();
    if (state == CBXS_DISABLED)
    {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (state == CBXS_HOT)
        option.state |= QStyle::State_MouseOver;
    if (state == CBXS_PRESSED)
    {
        option.state |= QStyle::State_Sunken | QStyle::State_On;
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    }
    // Make the combo box wide enough, then move it so that its arrow part ends where the
    // rectangle ends.
    QRect box(0, rect.top(), std::max(4 * rect.width(), 80), rect.height());
    option.rect = box;
    QRect arrow = style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, nullptr);
    int shift = rect.right() - arrow.right();
    if (arrow.isValid() && arrow.width() > rect.width())
    {
        // The style's button is wider than asked for: grow the box so that the button is not cut.
        shift = rect.right() - box.right();
    }
    option.rect = box.translated(shift, 0);
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    style.drawComplexControl(QStyle::CC_ComboBox, &option, &painter, nullptr);
    painter.restore();
}
} // namespace

UXTHEME_EXPORT HTHEME OpenThemeData(HWND, LPCWSTR classList)
{
    if (!classList || !*classList)
        return nullptr;
    return FindClass(classList);
}

UXTHEME_EXPORT HRESULT CloseThemeData(HTHEME theme)
{
    return Valid(theme) ? S_OK : E_INVALIDARG;
}

UXTHEME_EXPORT HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect,
                                           const RECT* clip)
{
    if (!Valid(theme) || !rect)
        return E_INVALIDARG;
    QPainter* painter = CPainterDC::PainterOf(dc);
    QStyle* style = Style();
    if (!painter || !painter->isActive() || !style)
        return E_FAIL;
    if (part != CP_DROPDOWNBUTTON)
        return E_INVALIDARG;
    QRect area(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
    if (area.isEmpty())
        return S_OK;
    painter->save();
    if (clip)
        painter->setClipRect(QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1)),
                             Qt::IntersectClip);
    DrawDropDownButton(*painter, *style, area, state);
    painter->restore();
    return S_OK;
}

// Themed while there is an application with a style to draw with.
UXTHEME_EXPORT BOOL IsAppThemed()
{
    return Style() != nullptr;
}
