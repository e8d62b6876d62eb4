/*
 * Makes an ordinary Qt button show and choose a colour, either a button that exists already or one
 * made by Create. Attach hooks into the button: an event filter takes over its painting, a click
 * opens the popup, and a message handler receives the picker messages. The handlers for the end of
 * a choice store the colour, redraw and pass the result to the parent window. The button pointer
 * and the window handle are set together by Attach and cleared together by Detach or when the
 * button is destroyed. The two functions at the end tie a picker to dialog data exchange.
 */
#include "ui/ColorPicker.h"

#include "platform/qt/DialogLayoutExchange.h"
#include "platform/qt/PainterDC.h"
#include "platform/qt/QtGdi.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowHandle.h"
#include "ui/ColorPopup.h"
#include "ui/NamedColors.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace
{
const char* const kPickerProperty = "jukeletColorPicker";

// RECT excludes its right and bottom edge while a QRect made from two points includes both, hence
// the minus one: left 10 and right 30 become columns 10 to 29, a width of 20.
QRect BoxOf(const RECT& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}
} // namespace

CColorPicker::CColorPicker()
    : m_crColor(GetSysColor(COLOR_BTNFACE)), m_bDropped(FALSE), m_strMoreText(L"More Colors..."), m_rcArrow{}
{
}

CColorPicker::~CColorPicker()
{
    // The button may outlive the picker, and its message handler and property hold a raw pointer
    // to this object.
    Detach();
}

BOOL CColorPicker::SubclassDlgItem(UINT id, QWidget* parent)
{
    return SubclassWindow(GetDlgItem(HwndOf(parent), int(id)));
}

BOOL CColorPicker::SubclassWindow(HWND button)
{
    auto* widget = qobject_cast<QAbstractButton*>(WidgetOf(button));
    // Refuses anything but a button, a second button for this picker, and a button that has a
    // picker already.
    if (!widget || m_button || FromHandle(button))
        return FALSE;
    return Attach(widget);
}

BOOL CColorPicker::Create(QWidget* parent, const RECT& rect, UINT id)
{
    if (m_button)
        return FALSE;
    auto* button = new QPushButton(parent);
    // Keeps the button from becoming the dialog's default button when it gets the focus.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    SetDlgCtrlID(button, int(id));
    button->setGeometry(BoxOf(rect));
    if (!Attach(button))
    {
        delete button;
        return FALSE;
    }
    // Must follow Attach, which installs the handler that routes this message to OnCreate.
    SendMessageW(m_hWnd, WM_CREATE, 0, 0);
    button->show();
    return TRUE;
}

BOOL CColorPicker::Attach(QAbstractButton* button)
{
    m_button = button;
    // The name the layout gave it after its label, else its own text; the colour follows.
    if (m_label.isEmpty())
        m_label = !button->accessibleName().isEmpty() ? button->accessibleName() : button->text();
    UpdateAccessibleName();
    // PreSubclassWindow and the message handler below work through this handle, so it is set
    // before them.
    m_hWnd = HwndOf(button);
    button->setProperty(kPickerProperty, QVariant::fromValue(static_cast<void*>(this)));
    PreSubclassWindow();
    button->installEventFilter(this);
    m_clicked = connect(button, &QAbstractButton::clicked, this, [this] { OnClicked(); });
    // Qt emits this from the QObject destructor, when the button part is already gone. So only the
    // pointers are cleared, and a later Detach does not touch the dead widget.
    m_destroyed = connect(button, &QObject::destroyed, this,
                          [this]
                          {
                              m_button = nullptr;
                              m_hWnd = nullptr;
                          });
    SetWindowMessageHandler(m_hWnd, [this](HWND window, UINT message, WPARAM wParam, LPARAM lParam)
                            { return WindowProc(window, message, wParam, lParam); });
    button->update();
    return TRUE;
}

void CColorPicker::Detach()
{
    // The hooks are removed while the handle is still known. Without a button only the connections
    // and pointers are reset.
    if (m_button)
    {
        m_button->removeEventFilter(this);
        m_button->setProperty(kPickerProperty, QVariant());
        SetWindowMessageHandler(m_hWnd, nullptr);
        m_button->update();
    }
    disconnect(m_clicked);
    disconnect(m_destroyed);
    m_button = nullptr;
    m_hWnd = nullptr;
}

HWND CColorPicker::UnsubclassWindow()
{
    // Saved first, because Detach clears the member. The type bits go to zero, which is
    // BS_PUSHBUTTON, whatever type the button had before it was attached.
    HWND window = m_hWnd;
    if (m_button)
        SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~LONG_PTR(BS_TYPEMASK));
    Detach();
    return window;
}

HWND CColorPicker::GetSafeHwnd() const
{
    return m_button ? m_hWnd : nullptr;
}

QAbstractButton* CColorPicker::GetButton() const
{
    return m_button;
}

CColorPicker* CColorPicker::FromHandle(HWND window)
{
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return nullptr;
    // The pointer was stored as void* from a CColorPicker*, so it must be cast back to exactly
    // that type. A button without the property yields null.
    return static_cast<CColorPicker*>(widget->property(kPickerProperty).value<void*>());
}

COLORREF CColorPicker::GetColor() const
{
    return m_crColor;
}

void CColorPicker::SetAccessibleLabel(const QString& label)
{
    m_label = label;
    UpdateAccessibleName();
}

void CColorPicker::UpdateAccessibleName()
{
    if (!m_button)
        return;
    QString colour = ToQString(DescribeColor(m_crColor));
    // With the label Border and a colour described as Red the name is "Border: Red"; without a
    // label it is the colour alone.
    m_button->setAccessibleName(m_label.isEmpty() ? colour : m_label + QStringLiteral(": ") + colour);
}

void CColorPicker::SetColor(COLORREF color)
{
    // The colour is stored even when no button is attached, and Attach then picks it up. The
    // parent is not notified here; the selection handlers do that.
    m_crColor = color;
    UpdateAccessibleName();
    if (GetSafeHwnd())
        RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorPicker::PreSubclassWindow()
{
    LONG_PTR style = GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    // The button type is a number within the mask, not a set of flags, so the old one is cleared
    // first: BS_RADIOBUTTON (4) or-ed with BS_OWNERDRAW (11) would give 15.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, (style & ~LONG_PTR(BS_TYPEMASK)) | LONG_PTR(BS_OWNERDRAW));
    UpdateSize();
}

int CColorPicker::OnCreate()
{
    if (!m_button)
        return -1;
    UpdateSize();
    return 0;
}

void CColorPicker::UpdateSize()
{
    if (!m_button)
        return;
    int ex = GetSystemMetrics(SM_CXEDGE);
    int ey = GetSystemMetrics(SM_CYEDGE);
    // With thumbs of 17 and edges of 2, side is 17, the least width 38 and the height 21. In a
    // client area 100 wide the arrow then spans 81 to 98 across and 2 to 19 down. Running this
    // again gives the same result.
    int side = std::max({GetSystemMetrics(SM_CXHTHUMB), 5 * ex, GetSystemMetrics(SM_CYVTHUMB), 5 * ey});
    // Left and top stay; the height always follows the arrow, the width only when too narrow.
    QRect placed = m_button->geometry();
    int width = placed.width() > 2 * (side + ex) ? placed.width() : 2 * (side + ex);
    int height = side + 2 * ey;
    MoveWindow(m_hWnd, placed.left(), placed.top(), width, height, TRUE);
    RECT client;
    // Read after the move, since the arrow is placed from the new right and bottom edges.
    GetClientRect(m_hWnd, &client);
    m_rcArrow.left = client.right - side - ex;
    m_rcArrow.top = client.top + ey;
    m_rcArrow.right = client.right - ex;
    m_rcArrow.bottom = client.bottom - ey;
}

void CColorPicker::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    QPainter* painter = CPainterDC::PainterOf(drawItem->hDC);
    if (!painter)
        return;
    HDC dc = drawItem->hDC;
    UINT state = drawItem->itemState;
    // While the popup is open the arrow looks pressed, although the button itself is no longer
    // down.
    if (m_bDropped)
        state |= ODS_SELECTED;
    const bool selected = (state & ODS_SELECTED) != 0;
    const bool disabled = (state & ODS_DISABLED) != 0;

    if (m_visualStyle.IsAppThemed())
    {
        HWND window = GetThreadMainWindow();
        if (m_visualStyle.OpenTheme(window, L"COMBOBOX"))
        {
            m_visualStyle.DrawBackground(dc, CP_DROPDOWNBUTTON, selected ? CBXS_PRESSED : CBXS_NORMAL,
                                         &m_rcArrow, &m_rcArrow);
            m_visualStyle.CloseTheme(TRUE);
        }
    }
    else
    {
        UINT frameState = DFCS_SCROLLDOWN | (selected ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0);
        DrawFrameControl(dc, &m_rcArrow, DFC_SCROLL, frameState);
    }

    const RECT& item = drawItem->rcItem;
    // The painter belongs to the caller; pen, brush and composition mode are changed below and put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(QtColor(GetSysColor(COLOR_BTNSHADOW)), 1));
    painter->setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so both are
    // reduced by one to stay inside the item.
    painter->drawRect(QRect(item.left, item.top, item.right - item.left - 1, item.bottom - item.top - 1));

    RECT swatch{item.left + 3, item.top + 3, item.right - 3, item.bottom - 3};
    // Leaves room for the arrow: an item of 100 by 21 with an arrow 17 wide gives a swatch from 3
    // to 80 across and 3 to 19 down.
    swatch.right -= m_rcArrow.right - m_rcArrow.left;
    swatch.bottom += 1;
    // CLR_DEFAULT is a marker rather than a paintable colour, so it shows as the button face, as
    // does any colour while the button is disabled.
    COLORREF fill = (disabled || m_crColor == CLR_DEFAULT) ? GetSysColor(COLOR_BTNFACE) : m_crColor;
    const QColor face = QtColor(GetSysColor(COLOR_BTNFACE));
    if (swatch.right > swatch.left && swatch.bottom > swatch.top)
    {
        painter->fillRect(BoxOf(swatch), QtColor(fill));
        // A frame that stands out from the button face, so that a swatch of the face's own colour
        // (white on a light palette, a dark grey on a dark one) still shows where it is.
        if (!disabled && swatch.right - swatch.left > 2 && swatch.bottom - swatch.top > 2)
        {
            painter->setPen(QPen(StandingOut(QtColor(GetSysColor(COLOR_BTNTEXT)), face), 1));
            painter->drawRect(BoxOf(swatch).adjusted(0, 0, -1, -1));
        }
    }

    if (state & ODS_FOCUS)
    {
        // The keyboard focus as a ring of two pixels around the button, in the highlight colour
        // where that stands out from the face, as plain as the focus of the other controls.
        const QColor highlight =
            m_button ? m_button->palette().color(QPalette::Active, QPalette::Highlight) : QColor(Qt::blue);
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter->setPen(QPen(StandingOut(highlight, face), 1));
        QRect ring(item.left, item.top, item.right - item.left - 1, item.bottom - item.top - 1);
        painter->drawRect(ring);
        painter->drawRect(ring.adjusted(1, 1, -1, -1));
        // The focus rectangle inverts what is under it, so that it shows on every colour.
        RECT focus{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
        if (focus.right - focus.left > 1 && focus.bottom - focus.top > 1)
        {
            // XOR with white flips each channel, so 32 becomes 223. The dash pattern draws one
            // pixel and skips the next.
            painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            QPen dotted(Qt::white, 1, Qt::CustomDashLine);
            dotted.setDashPattern({1, 1});
            painter->setPen(dotted);
            painter->drawRect(
                QRect(focus.left, focus.top, focus.right - focus.left - 1, focus.bottom - focus.top - 1));
        }
    }
    painter->restore();
}

void CColorPicker::OnClicked()
{
    // Stays set until OnSelEndOK or OnSelEndCancel clears it.
    m_bDropped = TRUE;
    if (m_button)
        m_button->update();
    RECT window{};
    GetWindowRect(m_hWnd, &window);
    // Opens at the lower left corner of the button, in screen coordinates, starting from the
    // current colour. The pointer is not kept here; the choice comes back through WindowProc.
    new CColorPopup(POINT{window.left, window.bottom}, GetColor(), this, m_strMoreText);
    NotifyParent(WM_PICKER_DROPDOWN, GetColor());
}

LRESULT CColorPicker::OnSelChange(WPARAM wParam, LPARAM)
{
    // Only passes the colour on: GetColor still returns the old one until OnSelEndOK stores the
    // choice.
    NotifyParent(WM_PICKER_SELCHANGE, COLORREF(wParam));
    return TRUE;
}

LRESULT CColorPicker::OnSelEndOK(WPARAM wParam, LPARAM)
{
    COLORREF chosen = COLORREF(wParam);
    // Taken before SetColor overwrites it, to decide on the last message below.
    COLORREF before = GetColor();
    // Cleared before SetColor, whose immediate redraw would otherwise still show the arrow
    // pressed.
    m_bDropped = FALSE;
    SetColor(chosen);
    // The new colour is already stored when the parent hears of it. Going from red to blue sends
    // all three messages, choosing red again only the first two.
    NotifyParent(WM_PICKER_CLOSEUP, chosen);
    NotifyParent(WM_PICKER_SELENDOK, chosen);
    if (chosen != before)
        NotifyParent(WM_PICKER_SELCHANGE, chosen);
    return TRUE;
}

LRESULT CColorPicker::OnSelEndCancel(WPARAM wParam, LPARAM)
{
    COLORREF original = COLORREF(wParam);
    m_bDropped = FALSE;
    // The colour to return to comes with the message. No WM_PICKER_SELCHANGE follows, so a parent
    // that applied earlier ones has to take the original from the two messages below.
    SetColor(original);
    NotifyParent(WM_PICKER_CLOSEUP, original);
    NotifyParent(WM_PICKER_SELENDCANCEL, original);
    return TRUE;
}

void CColorPicker::NotifyParent(UINT message, COLORREF color)
{
    HWND parent = GetParent(m_hWnd);
    // The control id in lParam lets a parent with several pickers tell them apart. Without a
    // parent the message is dropped.
    if (parent)
        SendMessageW(parent, message, WPARAM(color), LPARAM(GetDlgCtrlID(m_hWnd)));
}

LRESULT CColorPicker::WindowProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The selection messages use the same numbers coming in here and going out to the parent.
    // WM_PICKER_DROPDOWN and WM_PICKER_CLOSEUP are only sent out.
    switch (message)
    {
    case WM_CREATE:
        return OnCreate();
    case WM_PICKER_SELCHANGE:
        return OnSelChange(wParam, lParam);
    case WM_PICKER_SELENDOK:
        return OnSelEndOK(wParam, lParam);
    case WM_PICKER_SELENDCANCEL:
        return OnSelEndCancel(wParam, lParam);
    default:
        return 0;
    }
}

bool CColorPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button && event->type() == QEvent::Paint)
    {
        Paint();
        // Returning true keeps the button from painting itself over the picker. Other events pass,
        // so mouse, keyboard and focus still work as on a plain button.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CColorPicker::Paint()
{
    QPainter painter(m_button);
    // Wraps the painter as a device context, from which DrawItem gets it back. Declared after the
    // painter, it is destroyed before it.
    CPainterDC dc(&painter);
    DRAWITEMSTRUCT drawItem{};
    drawItem.CtlType = ODT_BUTTON;
    drawItem.CtlID = UINT(GetDlgCtrlID(m_hWnd));
    drawItem.itemAction = ODA_DRAWENTIRE;
    if (m_button->isDown())
        drawItem.itemState |= ODS_SELECTED;
    if (!m_button->isEnabled())
        drawItem.itemState |= ODS_DISABLED;
    if (m_button->hasFocus())
        drawItem.itemState |= ODS_FOCUS;
    drawItem.hwndItem = m_hWnd;
    drawItem.hDC = &dc;
    GetClientRect(m_hWnd, &drawItem.rcItem);
    // The button face behind the swatch and the frame.
    painter.fillRect(m_button->rect(), QtColor(GetSysColor(COLOR_BTNFACE)));
    DrawItem(&drawItem);
}

void DDX_PickerColor(CDataExchange* pDX, int nIDC, COLORREF& value)
{
    QWidget* control = pDX->PrepareCtrl(nIDC);
    CColorPicker* picker = CColorPicker::FromHandle(HwndOf(control));
    // Without a picker on the control, value stays as it was in either direction.
    if (!picker)
        return;
    if (pDX->m_bSaveAndValidate)
        value = picker->GetColor();
    else
        picker->SetColor(value);
}

void DDX_Control(CDataExchange* exchange, int id, CColorPicker& control)
{
    // Attaches on the first exchange only, as later ones find the handle set. For the same id this
    // must run before DDX_PickerColor, which otherwise finds no picker.
    if (!control.GetSafeHwnd())
        control.SubclassWindow(HwndOf(exchange->PrepareCtrl(id)));
}
