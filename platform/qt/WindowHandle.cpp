/*
 * Emulates window handles and the calls that take them on top of Qt widgets. HwndOf gives a widget
 * its handle and enters it in a process-wide registry; the other calls go back from handle to
 * widget through Live or EntryOf and fail softly, with null, zero or FALSE, when the widget is
 * gone. Sent messages run the handler stored in the entry directly, before SendMessageW returns.
 * DestroyWindow ends a handle at once but leaves the deletion of the widget to the event loop.
 */
#include "platform/qt/WindowHandle.h"

#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <cwchar>
#include <unordered_map>

namespace
{
// Kept on the widget itself, so HwndOf finds a known handle without searching the registry.
const char* const kHandleProperty = "jukeletHwnd";
// Set by DestroyWindow: a widget still waiting for its deletion must not be given a new handle.
const char* const kDestroyedProperty = "jukeletDestroyed";

struct WindowEntry
{
    QPointer<QWidget> widget;
    WindowMessageHandler handler;
    QString className;
    // Only the low 16 bits of the style last set; GetWindowLongPtrW works out the rest from the
    // widget.
    DWORD classStyle = 0;
};

// Made on first use and never destroyed with the process: no global object with a constructor.
struct Registry
{
    std::unordered_map<HWND, WindowEntry> windows;
    // Handles count up from here and are never reused.
    uintptr_t next = 0x10000;
    HWND capture = nullptr;
    HWND mainWindow = nullptr;
};

Registry& Windows()
{
    static Registry* registry = new Registry;
    return *registry;
}

// An entry whose widget is gone counts as absent. The pointer stays good while other windows are
// added, but not past Forget for this one.
WindowEntry* EntryOf(HWND window)
{
    auto& windows = Windows().windows;
    auto it = windows.find(window);
    if (it == windows.end() || !it->second.widget)
        return nullptr;
    return &it->second;
}

QWidget* Live(HWND window)
{
    WindowEntry* entry = EntryOf(window);
    return entry ? entry->widget.data() : nullptr;
}

// May run twice for one window, from DestroyWindow and again from the widget's destroyed signal;
// the second run finds nothing to erase. The main window is not cleared here, as
// GetThreadMainWindow checks that it is live.
void Forget(HWND window)
{
    Registry& registry = Windows();
    registry.windows.erase(window);
    if (registry.capture == window)
        registry.capture = nullptr;
}

// The casts accept derived classes too, so a QPushButton reports "Button".
QString DefaultClassName(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget))
        return QStringLiteral("Button");
    if (qobject_cast<const QComboBox*>(widget))
        return QStringLiteral("ComboBox");
    if (qobject_cast<const QLineEdit*>(widget))
        return QStringLiteral("Edit");
    if (qobject_cast<const QLabel*>(widget))
        return QStringLiteral("Static");
    return QString::fromLatin1(widget->metaObject()->className());
}
} // namespace

HWND HwndOf(QWidget* widget)
{
    if (!widget || widget->property(kDestroyedProperty).toBool())
        return nullptr;
    QVariant known = widget->property(kHandleProperty);
    if (known.isValid())
    {
        HWND window = reinterpret_cast<HWND>(uintptr_t(known.toULongLong()));
        if (EntryOf(window))
            return window;
    }
    Registry& registry = Windows();
    HWND window = reinterpret_cast<HWND>(registry.next);
    // The first handles are 0x10000, 0x10004 and 0x10008.
    registry.next += 4;
    WindowEntry entry;
    entry.widget = widget;
    registry.windows.emplace(window, std::move(entry));
    widget->setProperty(kHandleProperty, qulonglong(uintptr_t(window)));
    // Captures the handle and not the widget, which is already being destroyed when the signal
    // comes.
    QObject::connect(widget, &QObject::destroyed, [window] { Forget(window); });
    return window;
}

QWidget* WidgetOf(HWND window)
{
    return Live(window);
}

WindowMessageHandler SetWindowMessageHandler(HWND window, WindowMessageHandler handler)
{
    WindowEntry* entry = EntryOf(window);
    if (!entry)
        return {};
    // After the swap the parameter holds the old handler, which is what the caller gets back.
    std::swap(entry->handler, handler);
    return handler;
}

void SetDlgCtrlID(QWidget* widget, int id)
{
    if (widget)
        widget->setProperty(kControlIdProperty, id);
}

void SetWindowClassName(QWidget* widget, const wchar_t* name)
{
    // Makes the handle if there is none yet, so a name can be set before anyone has asked for one.
    HWND window = HwndOf(widget);
    if (WindowEntry* entry = EntryOf(window))
        entry->className = ToQString(name);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowEntry* entry = EntryOf(window);
    if (!entry || !entry->handler)
        return 0;
    // A copy: the handler may replace itself or destroy the window while it runs.
    WindowMessageHandler handler = entry->handler;
    return handler(window, message, wParam, lParam);
}

BOOL IsWindow(HWND window)
{
    return Live(window) != nullptr;
}

BOOL IsWindowEnabled(HWND window)
{
    QWidget* widget = Live(window);
    return widget && widget->isEnabled();
}

HWND GetParent(HWND window)
{
    QWidget* widget = Live(window);
    return widget ? HwndOf(widget->parentWidget()) : nullptr;
}

int GetDlgCtrlID(HWND window)
{
    QWidget* widget = Live(window);
    if (!widget)
        return 0;
    QVariant id = widget->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

HWND GetDlgItem(HWND dialog, int id)
{
    QWidget* parent = Live(dialog);
    if (!parent)
        return nullptr;
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children)
    {
        QVariant childId = child->property(kControlIdProperty);
        // A child without the property is passed over, so looking for 0 does not find it, although
        // GetDlgCtrlID reports 0 for it.
        if (childId.isValid() && childId.toInt() == id)
            return HwndOf(child);
    }
    return nullptr;
}

LONG_PTR GetWindowLongPtrW(HWND window, int index)
{
    QWidget* widget = Live(window);
    if (!widget)
        return 0;
    if (index == -12) // GWLP_ID
        return GetDlgCtrlID(window);
    if (index != GWL_STYLE)
        return 0;
    // The entry exists, since Live has just found its widget.
    DWORD style = EntryOf(window)->classStyle;
    style |= widget->isWindow() ? WS_POPUP : WS_CHILD;
    if (widget->isVisible())
        style |= WS_VISIBLE;
    if (!widget->isEnabled())
        style |= WS_DISABLED;
    if (widget->focusPolicy() & Qt::TabFocus)
        style |= WS_TABSTOP;
    if (qobject_cast<QComboBox*>(widget) && widget->property(kSortedProperty).toBool())
        style |= CBS_SORT;
    return LONG_PTR(style);
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value)
{
    QWidget* widget = Live(window);
    if (!widget || index != GWL_STYLE)
        return 0;
    // Read before anything changes, because the style is worked out from the widget's current
    // state.
    LONG_PTR previous = GetWindowLongPtrW(window, index);
    DWORD style = DWORD(value);
    // Of the higher bits only WS_DISABLED has an effect, below; visibility, child or popup and tab
    // stop bits in the value are dropped.
    EntryOf(window)->classStyle = style & 0xFFFFu;
    if (qobject_cast<QComboBox*>(widget))
        widget->setProperty(kSortedProperty, (style & CBS_SORT) != 0);
    widget->setEnabled((style & WS_DISABLED) == 0);
    return previous;
}

int GetClassNameW(HWND window, LPWSTR buffer, int size)
{
    WindowEntry* entry = EntryOf(window);
    if (!entry || !buffer || size <= 0)
        return 0;
    QString name = entry->className.isEmpty() ? DefaultClassName(entry->widget) : entry->className;
    std::wstring wide = name.toStdWString();
    // One place is kept for the terminator: with size 5, "Button" becomes "Butt" and the result is
    // 4.
    size_t count = std::min(wide.size(), size_t(size - 1));
    std::wmemcpy(buffer, wide.data(), count);
    buffer[count] = L'\0';
    return int(count);
}

BOOL DestroyWindow(HWND window)
{
    QWidget* widget = Live(window);
    if (!widget)
        return FALSE;
    // A handler run by the messages below may delete the widget; the guard is null then.
    QPointer<QWidget> guard = widget;
    // Has to come before Forget, which clears the capture but does not release Qt's mouse grab.
    if (Windows().capture == window)
        ReleaseCapture();
    widget->hide();
    // Both messages go out while the handle is still registered, so the handler can still use it
    // in other calls.
    SendMessageW(window, WM_DESTROY, 0, 0);
    SendMessageW(window, WM_NCDESTROY, 0, 0);
    Forget(window);
    // The widget may be on the stack below this call (a handler that ends its own window), so it
    // goes when control is back in the event loop; its handle names nothing from now on.
    if (guard)
    {
        guard->setProperty(kDestroyedProperty, true);
        guard->deleteLater();
    }
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    QWidget* widget = Live(window);
    if (!widget || !rect)
        return FALSE;
    // Right and bottom are origin plus size: a 200 × 80 widget at (100, 50) gives 100, 50, 300,
    // 130.
    QPoint origin = widget->isWindow() ? widget->geometry().topLeft() : widget->mapToGlobal(QPoint(0, 0));
    *rect = RECT{origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height()};
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    QWidget* widget = Live(window);
    if (!widget || !rect)
        return FALSE;
    *rect = RECT{0, 0, widget->width(), widget->height()};
    return TRUE;
}

// The client area starts at the window rectangle's corner here, so with that corner at (100, 50)
// the point (5, 5) becomes (105, 55).
BOOL ClientToScreen(HWND window, POINT* point)
{
    QWidget* widget = Live(window);
    if (!widget || !point)
        return FALSE;
    RECT rect;
    GetWindowRect(window, &rect);
    point->x += rect.left;
    point->y += rect.top;
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    QWidget* widget = Live(window);
    if (!widget || !point)
        return FALSE;
    RECT rect;
    GetWindowRect(window, &rect);
    point->x -= rect.left;
    point->y -= rect.top;
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    QWidget* widget = Live(window);
    if (!widget)
        return FALSE;
    widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    if (repaint)
        widget->update();
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase)
{
    QWidget* widget = Live(window);
    if (!widget)
        return FALSE;
    // QRect takes its second corner as inside, hence the - 1: left 0 and right 10 cover pixels 0
    // to 9.
    if (rect)
        widget->update(QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)));
    else
        widget->update();
    return TRUE;
}

BOOL UpdateWindow(HWND window)
{
    QWidget* widget = Live(window);
    if (!widget)
        return FALSE;
    // Paints at once, where update only queues a paint for the event loop.
    if (widget->isVisible())
        widget->repaint();
    return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, void*, UINT flags)
{
    QWidget* widget = Live(window);
    if (!widget)
        return FALSE;
    if (flags & RDW_INVALIDATE)
        InvalidateRect(window, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_UPDATENOW)
        UpdateWindow(window);
    return TRUE;
}

HWND SetCapture(HWND window)
{
    Registry& registry = Windows();
    HWND previous = GetCapture();
    QWidget* widget = Live(window);
    // A dead or null handle leaves the present capture as it is.
    if (!widget)
        return previous;
    if (previous && previous != window)
        if (QWidget* old = Live(previous))
            old->releaseMouse();
    // Qt lets only visible widgets grab the mouse; a hidden one is still recorded as the capture.
    if (widget->isVisible())
        widget->grabMouse();
    registry.capture = window;
    return previous;
}

BOOL ReleaseCapture()
{
    Registry& registry = Windows();
    if (QWidget* widget = Live(registry.capture))
        widget->releaseMouse();
    registry.capture = nullptr;
    return TRUE;
}

HWND GetCapture()
{
    Registry& registry = Windows();
    return Live(registry.capture) ? registry.capture : nullptr;
}

HWND GetThreadMainWindow()
{
    Registry& registry = Windows();
    if (Live(registry.mainWindow))
        return registry.mainWindow;
    // Without a live main window the active window stands in, or null if the application has none.
    return HwndOf(QApplication::activeWindow());
}

void SetThreadMainWindow(HWND window)
{
    Windows().mainWindow = window;
}
