/*
 * Shows tooltips for rectangular areas of windows by answering Qt's tooltip events. Create has to
 * succeed first: it builds the state and puts one event filter on the parent widget. AddTool then
 * records an area with its text and puts the same filter on the area's window. When a tooltip
 * event arrives, the filter asks ToolTextAt for the text at that position and shows it, or hides
 * the tip if there is none. DestroyWindow takes the filter off again and drops the tools.
 */
#include "platform/ToolTip.h"

#include "platform/qt/QtText.h"
#include "platform/qt/WindowHandle.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include <vector>

namespace
{
struct Tool
{
    HWND window;
    CString text;
    RECT rect;
    UINT_PTR id;
};

// Right and bottom lie outside: an area from 0 to 10 takes x = 9 but not 10, so adjoining areas
// never share a point.
bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Sees the events of the window before it does and answers its tooltip requests.
class ToolTipFilter : public QObject
{
public:
    explicit ToolTipFilter(CToolTipCtrl* owner) : m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        HWND window = HwndOf(widget);
        CString text = m_owner->ToolTextAt(window, POINT{help->pos().x(), help->pos().y()});
        if (text.IsEmpty())
        {
            QToolTip::hideText();
            event->ignore();
        }
        else
            QToolTip::showText(help->globalPos(), ToQString(text), widget);
        // True in both cases, so the widget's own tooltip handling does not run after this.
        return true;
    }

private:
    CToolTipCtrl* m_owner;
};
} // namespace

struct CToolTipCtrl::Impl
{
    QPointer<QWidget> parent;
    std::unique_ptr<ToolTipFilter> filter;
    std::vector<Tool> tools;
};

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl()
{
    DestroyWindow();
}

BOOL CToolTipCtrl::Create(HWND parent, DWORD)
{
    QWidget* widget = WidgetOf(parent);
    // A second Create fails until DestroyWindow has reset the state.
    if (!widget || m_impl)
        return FALSE;
    m_impl = std::make_unique<Impl>();
    m_impl->parent = widget;
    m_impl->filter = std::make_unique<ToolTipFilter>(this);
    widget->installEventFilter(m_impl->filter.get());
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(HWND window, LPCWSTR text, LPCRECT rect, UINT_PTR id)
{
    if (!m_impl || !IsWindow(window) || !rect)
        return FALSE;
    m_impl->tools.push_back(Tool{window, CString(text), *rect, id});
    if (QWidget* widget = WidgetOf(window); widget && widget != m_impl->parent)
        widget->installEventFilter(m_impl->filter.get());
    return TRUE;
}

int CToolTipCtrl::GetToolCount() const
{
    return m_impl ? int(m_impl->tools.size()) : 0;
}

CString CToolTipCtrl::ToolTextAt(HWND window, POINT point) const
{
    if (!m_impl)
        return CString();
    // Where areas of one window overlap, the tool added first wins.
    for (const Tool& tool : m_impl->tools)
        if (tool.window == window && Contains(tool.rect, point))
            return tool.text;
    return CString();
}

BOOL CToolTipCtrl::IsCreated() const
{
    return m_impl != nullptr;
}

void CToolTipCtrl::DestroyWindow()
{
    if (!m_impl)
        return;
    if (m_impl->parent)
        m_impl->parent->removeEventFilter(m_impl->filter.get());
    // Several tools may name one window; removing a filter that is already off does nothing.
    for (const Tool& tool : m_impl->tools)
        if (QWidget* widget = WidgetOf(tool.window))
            widget->removeEventFilter(m_impl->filter.get());
    m_impl.reset();
}
