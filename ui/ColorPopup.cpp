/*
 * Runs one colour pick: it lays out and paints a grid of swatches with an optional box beneath,
 * and turns mouse, keyboard and activation events into messages sent to the picker's window. Input
 * reaches the On... handlers, which move the hover through MoveHover or finish through EndPick.
 * m_nHover is the entry under the pointer or keyboard, m_nMarked the entry of the starting colour,
 * and m_crResult the colour a confirmation reports. EndPick sends the end message and then
 * destroys the window, whose WM_NCDESTROY schedules the deletion of the object. Entry rectangles
 * and m_rcMoreBox are in client coordinates, m_rcPopup in screen coordinates.
 */
#include "ui/ColorPopup.h"

#include "platform/ColorDialog.h"
#include "platform/qt/PainterDC.h"
#include "platform/qt/QtGdi.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowHandle.h"
#include "ui/ColorPicker.h"
#include "ui/ColorPopupAccessible.h"
#include "ui/NamedColors.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace
{
constexpr COLORREF kHighlightFill = RGB(0xFC, 0xF1, 0xC2);
constexpr COLORREF kHighlightFrame = RGB(0xF2, 0x95, 0x36);
// Dark against the highlight fill that a hovered entry always has.
constexpr COLORREF kFocusFrame = RGB(0x20, 0x20, 0x20);
// A colour given as an entry of the selected palette (the closest one on a palette device).
constexpr COLORREF PaletteRelative(COLORREF color)
{
    return 0x02000000u | (color & 0x00FFFFFFu);
}

QRect BoxOf(const RECT& r)
{
    // RECT excludes its right and bottom edge, while a QRect built from two points includes both,
    // hence the minus one: {0, 0, 18, 18} becomes a box 18 pixels wide and high.
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Draws a one-pixel outline that stays inside the rectangle. drawRect covers one pixel more than
// the width and height it is given, so {0, 0, 18, 18} is passed as 17 by 17 and touches pixels 0
// to 17.
void Frame(QPainter& painter, const RECT& r, COLORREF color)
{
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    painter.setPen(QPen(QtColor(color), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
}

void Fill(QPainter& painter, const RECT& r, COLORREF color)
{
    if (r.right > r.left && r.bottom > r.top)
        painter.fillRect(BoxOf(r), QtColor(color));
}

UINT VirtualKeyOf(const QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

bool IsQueuedInput(QEvent::Type type)
{
    switch (type)
    {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Paint:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
}
} // namespace

CColorPopup::CColorPopup(POINT point, COLORREF color, CColorPicker* picker, LPCWSTR moreText)
    : QWidget(picker && picker->GetButton() ? picker->GetButton()->window() : nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      m_nColors(kNamedColorCount), m_nColumns(14), m_nRows(0), m_nCellSize(0), m_nInset(0), m_nHover(-1),
      m_nMarked(-1), m_crStart(color), m_crResult(color),
      m_strMoreText(moreText ? moreText : L""), m_rcMoreBox{}, m_rcPopup{}, m_pPicker(picker),
      m_bDialogOpen(FALSE), m_nScreenDpi(GetScreenLogPixelsX())
{
    // With a 2-pixel edge at 96 dpi the cell is 18 and the inset 2, which leaves 18 - 4 - 2 = 12
    // pixels for the swatch, over the minimum of 5, so the cell keeps its size.
    m_nCellSize = ScaleForDpi(18);
    m_nInset = ScaleForDpi(GetSystemMetrics(SM_CXEDGE));
    // A swatch must stay visible however small the edge is.
    if (m_nCellSize - 2 * m_nInset - ScaleForDpi(2) < ScaleForDpi(5))
        m_nCellSize = ScaleForDpi(5) + ScaleForDpi(2) + 2 * m_nInset;

    NONCLIENTMETRICSW metrics{};
    // The short form, which every version of the system accepts.
    metrics.cbSize = NONCLIENTMETRICS_SHORT_SIZE;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, NONCLIENTMETRICS_SHORT_SIZE, &metrics, 0))
        m_font = QtFont(metrics.lfMessageFont);

    for (int i = 0; i < kNamedColorCount; ++i)
    {
        m_palette.entries[i][0] = GetRValue(g_namedColors[i].color);
        m_palette.entries[i][1] = GetGValue(g_namedColors[i].color);
        m_palette.entries[i][2] = GetBValue(g_namedColors[i].color);
        m_palette.entries[i][3] = 0;
    }

    m_hWndPicker = picker ? picker->GetSafeHwnd() : nullptr;

    SetWindowClassName(this, L"JukeletColorPopup");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QtColor(GetSysColor(COLOR_BTNFACE)));
    setPalette(background);
    setAutoFillBackground(true);
    // Only the position matters here: SetWindowSize reads it back through GetWindowRect and
    // replaces the 100 by 100 size with the computed one.
    setGeometry(point.x, point.y, 100, 100);
    InstallColorPopupAccessibility();
    m_hWnd = HwndOf(this);
    SetWindowMessageHandler(m_hWnd, [this](HWND, UINT message, WPARAM wParam, LPARAM lParam)
                            { return WindowProc(message, wParam, lParam); });
    // The application losing the activation ends the pick. Moving the activation between two of
    // its own windows (the colour dialog opening) may pass through "inactive" for a moment; only
    // a state still inactive once the pending events are done counts.
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state)
                {
                    m_bApplicationActive = state == Qt::ApplicationActive;
                    if (!m_bApplicationActive)
                        QTimer::singleShot(0, this,
                                           [this]
                                           {
                                               if (!m_bApplicationActive && IsWindow(m_hWnd))
                                                   SendMessageW(m_hWnd, WM_ACTIVATEAPP, FALSE, 0);
                                           });
                });
    show();
    // show() can run event handlers before it returns. If the window went during that time, the
    // remaining set-up has nothing to work on, and m_bCreated stays false so that event() leaves
    // the capture alone.
    if (!IsWindow(m_hWnd))
        return;

    SetWindowSize();
    CreateToolTips();
    FindCellFromColor(color);
    activateWindow();
    setFocus(Qt::PopupFocusReason);
    AnnounceColorPopupFocus(*this, m_nMarked);
    // Set only now, so that paint and input events arriving during the set-up do not make event()
    // take the capture early.
    m_bCreated = true;
    SetCapture(m_hWnd);
}

CColorPopup::~CColorPopup()
{
    if (m_hWnd && GetCapture() == m_hWnd)
        ReleaseCapture();
    m_tooltip.DestroyWindow();
}

CColorPopup* CColorPopup::FromHandle(HWND window)
{
    return dynamic_cast<CColorPopup*>(WidgetOf(window));
}

// Rounds to the nearest pixel: 13 at 120 dpi gives 13 * 1.25 + 0.5 = 16.75, cut to 16. At 105 dpi
// the factor is about 1.094 and falls back to 1, while 106 dpi gives about 1.104 and scales.
int CColorPopup::ScaleForDpi(int value) const
{
    if (m_nScreenDpi == 96)
        return value;
    double factor = m_nScreenDpi / 96.0;
    // Never smaller, and no growth up to 105 dpi.
    if (factor < 1.1)
        factor = 1.0;
    return int(value * factor + 0.5);
}

// Computes the size from cells, insets and label, shifts the rectangle to fit the screen and
// applies it to the window. For 140 colours, a cell of 18 and an inset of 2, the grid is 14
// columns by 10 rows, so 256 by 184 pixels. m_font must be set before this, because the label is
// measured with it.
void CColorPopup::SetWindowSize()
{
    int labelWidth = 0;
    int boxHeight = 0;
    const bool hasBox = !m_strMoreText.IsEmpty();
    if (hasBox)
    {
        QFontMetrics metrics(m_font);
        QString label = ToQString(m_strMoreText);
        labelWidth = metrics.horizontalAdvance(label) + 2 * m_nInset;
        boxHeight = metrics.height() + 4 * m_nInset + ScaleForDpi(2);
    }
    m_nColumns = 14;
    m_nRows = m_nColors / m_nColumns + (m_nColors % m_nColumns ? 1 : 0);

    RECT window;
    GetWindowRect(m_hWnd, &window);
    m_rcPopup = RECT{window.left, window.top, window.left + m_nCellSize * m_nColumns + 2 * m_nInset,
                     window.top + m_nCellSize * m_nRows + 2 * m_nInset};
    if (hasBox)
    {
        if (labelWidth > m_rcPopup.right - m_rcPopup.left)
            m_rcPopup.right = m_rcPopup.left + labelWidth;
        int width = m_rcPopup.right - m_rcPopup.left;
        int height = m_rcPopup.bottom - m_rcPopup.top;
        // The box starts where the grid part ends. With a height of 184 and an inset of 2 it runs
        // from 184 to 186 + boxHeight, and the popup grows to 190 + boxHeight, which leaves two
        // insets free below the box.
        m_rcMoreBox = RECT{m_nInset, height, width - m_nInset, height + m_nInset + boxHeight};
        m_rcPopup.bottom += 3 * m_nInset + boxHeight;
    }

    // On the primary screen; below the button unless that leaves the screen, else above it.
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    auto offset = [this](int dx, int dy)
    {
        m_rcPopup.left += dx;
        m_rcPopup.right += dx;
        m_rcPopup.top += dy;
        m_rcPopup.bottom += dy;
    };
    if (m_rcPopup.right > screenWidth)
        offset(screenWidth - m_rcPopup.right, 0);
    if (m_rcPopup.left < 0)
        offset(-m_rcPopup.left, 0);
    if (m_rcPopup.bottom > screenHeight)
    {
        RECT button{};
        GetWindowRect(m_hWndPicker, &button);
        // Moving up by both heights puts the popup's bottom on the button's top: with a button
        // from 980 to 1000 and a popup 200 high that opened at 1000, the top becomes 780 and the
        // bottom 980.
        offset(0, -((m_rcPopup.bottom - m_rcPopup.top) + (button.bottom - button.top)));
    }
    MoveWindow(m_hWnd, m_rcPopup.left, m_rcPopup.top, m_rcPopup.right - m_rcPopup.left,
               m_rcPopup.bottom - m_rcPopup.top, TRUE);
}

void CColorPopup::CreateToolTips()
{
    if (!m_tooltip.Create(m_hWnd, 0))
        return;
    for (int i = 0; i < m_nColors; ++i)
    {
        RECT cell;
        if (GetEntryRect(i, &cell))
            m_tooltip.AddTool(m_hWnd, g_namedColors[i].name, &cell, 1);
    }
}

void CColorPopup::FindCellFromColor(COLORREF color)
{
    int found = FindNamedColor(color);
    if (found >= 0 && found < m_nColors)
        m_nMarked = found;
    else
        m_nMarked = m_strMoreText.IsEmpty() ? -1 : -2;
}

// Index 15 is row 1, column 1, so with a cell of 18 and an inset of 2 it spans 20 to 38 both ways.
// Index -2 is answered even without a box, and the rectangle is then empty.
BOOL CColorPopup::GetEntryRect(int index, RECT* rect) const
{
    if (!rect)
        return FALSE;
    if (index == -2)
    {
        *rect = m_rcMoreBox;
        return TRUE;
    }
    if (index < 0 || index >= m_nColors)
        return FALSE;
    int left = (index % m_nColumns) * m_nCellSize + m_nInset;
    int top = (index / m_nColumns) * m_nCellSize + m_nInset;
    *rect = RECT{left, top, left + m_nCellSize, top + m_nCellSize};
    return TRUE;
}

// Inverse of RowColumnOf: a row or column of -2 names the box if there is one, and positions
// outside the grid give -1. Row 9, column 13 is 9 * 14 + 13 = 139, the last of 140 colours.
int CColorPopup::IndexOf(int row, int column) const
{
    if ((row == -2 || column == -2) && !m_strMoreText.IsEmpty())
        return -2;
    if (row < 0 || row >= m_nRows || column < 0 || column >= m_nColumns)
        return -1;
    int index = row * m_nColumns + column;
    return index < m_nColors ? index : -1;
}

void CColorPopup::RowColumnOf(int index, int* row, int* column) const
{
    int r = -1;
    int c = -1;
    if (index >= 0 && index < m_nColors)
    {
        r = index / m_nColumns;
        c = index % m_nColumns;
    }
    else if (index == -2)
        r = c = -2;
    if (row)
        *row = r;
    if (column)
        *column = c;
}

// Invalidates the old and the new rectangle, announces the entry to assistive technology, then
// sends the picker a preview colour. On a cell that colour also becomes m_crResult, so a later
// confirmation needs no lookup. On the box the picker is sent the starting colour again, and
// m_crResult is settled by the dialog in EndPick.
void CColorPopup::MoveHover(int index)
{
    if ((m_nHover >= 0 && m_nHover < m_nColors) || m_nHover == -2)
    {
        int previous = m_nHover;
        m_nHover = -1;
        RECT old;
        if (GetEntryRect(previous, &old))
            InvalidateRect(m_hWnd, &old, FALSE);
    }
    m_nHover = index;
    RECT now;
    if (GetEntryRect(index, &now))
        InvalidateRect(m_hWnd, &now, FALSE);
    AnnounceColorPopupFocus(*this, index);

    if (index == -2)
        SendMessageW(m_hWndPicker, WM_PICKER_SELCHANGE, WPARAM(m_crStart), 0);
    else if (index >= 0 && index < m_nColors)
    {
        m_crResult = g_namedColors[index].color;
        SendMessageW(m_hWndPicker, WM_PICKER_SELCHANGE, WPARAM(m_crResult), 0);
    }
}

// Confirming on the box first runs the colour dialog, whose cancellation turns the message into a
// cancel, and a cancel reports the starting colour. With nothing hovered yet, confirming reports
// the starting colour too, because m_crResult begins as that. The capture is released first, or
// mouse input meant for the dialog would still go to the popup.
void CColorPopup::EndPick(UINT message)
{
    ReleaseCapture();
    if (message == WM_PICKER_SELENDOK && m_nHover == -2)
    {
        // While this is set, event() does not take the capture back, and an EndPick entered from
        // within the dialog's loop sends its message without destroying the window that this call
        // still uses.
        m_bDialogOpen = TRUE;
        CHOOSECOLORW choose{};
        choose.lStructSize = sizeof(choose);
        choose.hwndOwner = m_hWnd;
        choose.rgbResult = m_crStart;
        choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
        if (ChooseColorW(&choose))
            m_crResult = choose.rgbResult;
        else
            message = WM_PICKER_SELENDCANCEL;
        m_bDialogOpen = FALSE;
    }
    if (message == WM_PICKER_SELENDCANCEL)
        m_crResult = m_crStart;
    // The handle, not the object: the picker may be gone by now.
    SendMessageW(m_hWndPicker, message, WPARAM(m_crResult), 0);
    if (!m_bDialogOpen)
        DestroyWindow(m_hWnd);
}

LRESULT CColorPopup::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message)
    {
    case WM_ACTIVATEAPP:
        OnActivateApp(BOOL(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_QUERYNEWPALETTE:
        InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_PALETTECHANGED:
        if (HWND(wParam) != m_hWnd)
            InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    case WM_NCDESTROY:
        OnNcDestroy();
        return 0;
    default:
        return 0;
    }
}

// The capture also brings points outside the window. A point over no entry leaves the hover where
// it was, so the last entry stays the one that a confirmation takes.
void CColorPopup::OnMouseMove(POINT point)
{
    point.x -= m_nInset;
    point.y -= m_nInset;
    int target;
    if (!m_strMoreText.IsEmpty() && Contains(m_rcMoreBox, point))
        target = -2;
    else
    {
        target = IndexOf(point.y / m_nCellSize, point.x / m_nCellSize);
        // IndexOf can give -2 here for a pointer far outside: y = -40 with a cell of 18 divides to
        // row -2, its code for the box. Rejecting all negative results keeps that from hovering
        // the box.
        if (target < 0)
            return;
    }
    if (target != m_nHover)
        MoveHover(target);
}

void CColorPopup::OnLButtonUp(POINT screenPoint)
{
    // Where in the popup the button is released does not matter: a release on the border confirms
    // the last hovered entry, and one outside the popup cancels. The test needs screen coordinates
    // because m_rcPopup holds them.
    EndPick(Contains(m_rcPopup, screenPoint) ? WM_PICKER_SELENDOK : WM_PICKER_SELENDCANCEL);
}

// Returns TRUE when the key ended the pick; after an arrow key it returns FALSE and keyPressEvent
// passes the event on. Left and Right walk the cells and the box as a ring: Right from 13 goes to
// 14, from 139 to the box, and from the box to 0.
BOOL CColorPopup::OnKeyDown(UINT key)
{
    int row = -1;
    int column = -1;
    RowColumnOf(m_nHover, &row, &column);
    const int last = m_nColors - 1;
    const bool onBox = m_nHover == -2;
    int target;
    switch (key)
    {
    case VK_RETURN:
    case VK_SPACE:
        EndPick(WM_PICKER_SELENDOK);
        return TRUE;
    case VK_ESCAPE:
        m_crResult = m_crStart;
        EndPick(WM_PICKER_SELENDCANCEL);
        return TRUE;
    case VK_DOWN:
        if (onBox)
            target = 0;
        else
        {
            target = IndexOf(row + 1, column);
            if (target < 0)
                target = -2;
        }
        break;
    case VK_UP:
        if (onBox)
            target = last;
        else
            target = row > 0 ? IndexOf(row - 1, column) : -2;
        break;
    case VK_RIGHT:
        if (onBox)
            target = 0;
        else
        {
            target = column < m_nColumns - 1 ? IndexOf(row, column + 1) : IndexOf(row + 1, 0);
            if (target < 0)
                target = -2;
        }
        break;
    case VK_LEFT:
        if (onBox)
            target = last;
        else if (column > 0)
            target = IndexOf(row, column - 1);
        else if (row > 0)
            target = IndexOf(row - 1, m_nColumns - 1);
        else
            target = -2;
        break;
    default:
        return FALSE;
    }
    MoveHover(target);
    return FALSE;
}

void CColorPopup::OnActivateApp(BOOL active)
{
    if (!active)
        EndPick(WM_PICKER_SELENDCANCEL);
}

// Gives the mouse up but does not end the pick; event() can take the capture back while the popup
// is visible. Reached both from WM_KILLFOCUS and from focusOutEvent.
void CColorPopup::OnKillFocus()
{
    ReleaseCapture();
}

void CColorPopup::OnNcDestroy()
{
    // The deletion is deferred because the window can be destroyed from EndPick, whose callers on
    // the stack, such as mouseReleaseEvent, are still running inside this object.
    deleteLater();
}

bool CColorPopup::event(QEvent* e)
{
    // What the message loop does before dispatching: the capture is taken back when lost (not
    // while the colour dialog runs its own loop, nor once the window is going).
    if (m_bCreated && !m_bDialogOpen && IsQueuedInput(e->type()) && IsWindow(m_hWnd) && isVisible() &&
        GetCapture() != m_hWnd)
        SetCapture(m_hWnd);
    return QWidget::event(e);
}

// Paints into an image first and copies it in one step, so half-drawn entries are not seen. The
// image is enlarged by the device pixel ratio while drawing stays in logical units: a width of 256
// at 1.5 needs 384 pixels.
void CColorPopup::paintEvent(QPaintEvent*)
{
    qreal ratio = devicePixelRatioF();
    QImage buffer(size() * ratio, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter painter(&buffer);
        CPainterDC dc(&painter);
        RECT client;
        GetClientRect(m_hWnd, &client);
        Fill(painter, client, GetSysColor(COLOR_WINDOW));
        for (int i = 0; i < m_nColors; ++i)
            DrawEntry(painter, &dc, i);
        if (!m_strMoreText.IsEmpty())
            DrawEntry(painter, &dc, -2);
        Frame(painter, client, GetSysColor(COLOR_BTNSHADOW));
    }
    QPainter window(this);
    window.drawImage(0, 0, buffer);
}

void CColorPopup::DrawEntry(QPainter& painter, HDC dc, int index)
{
    RECT rect;
    if (!GetEntryRect(index, &rect))
        return;
    const bool highlighted = index == m_nHover || index == m_nMarked;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (index >= 0)
    {
        if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)
        {
            // A palette device would have the grid's palette selected and realised here, so that
            // the palette-relative swatch colours meet exact entries. The devices of this platform
            // are all true-colour and have no palette to select.
        }
        Fill(painter, rect, highlighted ? kHighlightFill : GetSysColor(COLOR_WINDOW));
        if (highlighted)
            Frame(painter, rect, kHighlightFrame);
        // The entry under the pointer or the keyboard also shows a dark inner frame, so that moving
        // onto the marked entry (the More Colors box for a colour outside the grid) is seen.
        if (index == m_nHover)
            Frame(painter, RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, kFocusFrame);
        int gap = m_nInset + 1;
        RECT swatch{rect.left + gap, rect.top + gap, rect.right - gap, rect.bottom - gap};
        Fill(painter, swatch, PaletteRelative(g_namedColors[index].color));
        Frame(painter, swatch, GetSysColor(COLOR_BTNSHADOW));
    }
    else
    {
        RECT button = m_rcMoreBox;
        // With an inset of 2 the button starts 4 pixels below the top of the box, clear of the
        // separator, whose dark and light lines take the first two.
        button.top += 2 * m_nInset;
        Fill(painter, button, GetSysColor(COLOR_WINDOW));
        int left = m_rcMoreBox.left + 2 * m_nInset;
        int right = m_rcMoreBox.right - 2 * m_nInset;
        if (right > left)
        {
            Fill(painter, RECT{left, m_rcMoreBox.top, right, m_rcMoreBox.top + 1},
                 GetSysColor(COLOR_BTNSHADOW));
            Fill(painter, RECT{left, m_rcMoreBox.top + 1, right, m_rcMoreBox.top + 2},
                 GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        button = RECT{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1};
        Fill(painter, button, highlighted ? kHighlightFill : GetSysColor(COLOR_WINDOW));
        if (highlighted)
            Frame(painter, button, kHighlightFrame);
        if (index == m_nHover)
            Frame(painter, RECT{button.left + 1, button.top + 1, button.right - 1, button.bottom - 1},
                  kFocusFrame);
        painter.setFont(m_font);
        painter.setPen(QtColor(GetSysColor(COLOR_WINDOWTEXT)));
        painter.drawText(BoxOf(button), Qt::AlignCenter | Qt::TextSingleLine, ToQString(m_strMoreText));
    }
    painter.restore();
}

void CColorPopup::mouseMoveEvent(QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    OnMouseMove(POINT{at.x(), at.y()});
    QWidget::mouseMoveEvent(event);
}

void CColorPopup::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CColorPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    QPoint at = event->position().toPoint();
    POINT screen{at.x(), at.y()};
    ClientToScreen(m_hWnd, &screen);
    OnLButtonUp(screen);
}

void CColorPopup::keyPressEvent(QKeyEvent* event)
{
    UINT key = VirtualKeyOf(event);
    if (key && OnKeyDown(key))
        return;
    QWidget::keyPressEvent(event);
}

void CColorPopup::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    OnKillFocus();
}
