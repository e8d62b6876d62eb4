// The classic frame controls: a raised button face with a scroll arrow.
#include "platform/Window.h"
#include "platform/qt/PainterDC.h"
#include "platform/qt/QtGdi.h"

#include <QPainter>
#include <QPolygon>

namespace
{
void Line(QPainter& painter, int x1, int y1, int x2, int y2, COLORREF color)
{
    painter.setPen(QPen(QtColor(color), 1));
    painter.drawLine(x1, y1, x2, y2);
}

// The down arrow centred in the rectangle: rows of 2h-1, 2h-3, ... 1 pixels, h rows.
void DownArrow(QPainter& painter, const RECT& rect, COLORREF color)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    int side = std::min(width, height);
    int rows = std::max(1, (side - 4) / 4 + 1);
    int cx = rect.left + (width - 1) / 2;
    int top = rect.top + (height - rows) / 2;
    painter.setPen(QPen(QtColor(color), 1));
    for (int row = 0; row < rows; ++row)
    {
        int half = rows - 1 - row;
        painter.drawLine(cx - half, top + row, cx + half, top + row);
    }
}
} // namespace

BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state)
{
    QPainter* painter = CPainterDC::PainterOf(dc);
    if (!painter || !painter->isActive() || !rect || type != DFC_SCROLL)
        return FALSE;
    if ((state & 0xFF) != DFCS_SCROLLDOWN)
        return FALSE;
    const RECT r = *rect;
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return FALSE;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                      QtColor(GetSysColor(COLOR_BTNFACE)));
    int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
    RECT arrow = r;
    if (state & DFCS_PUSHED)
    {
        // Pushed: a flat frame in the shadow colour, the arrow one pixel down and right.
        painter->setPen(QPen(QtColor(GetSysColor(COLOR_BTNSHADOW)), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRect(QPoint(l, t), QPoint(rr - 1, b - 1)));
        arrow.left += 1;
        arrow.top += 1;
        arrow.right += 1;
        arrow.bottom += 1;
    }
    else
    {
        // Raised: light outer and highlight inner edges at the top and left, dark outer and shadow
        // inner edges at the bottom and right.
        Line(*painter, l, t, rr - 1, t, GetSysColor(COLOR_BTNFACE));
        Line(*painter, l, t, l, b - 1, GetSysColor(COLOR_BTNFACE));
        Line(*painter, l, b, rr, b, GetSysColor(COLOR_WINDOWTEXT));
        Line(*painter, rr, t, rr, b, GetSysColor(COLOR_WINDOWTEXT));
        Line(*painter, l + 1, t + 1, rr - 2, t + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        Line(*painter, l + 1, t + 1, l + 1, b - 2, GetSysColor(COLOR_BTNHIGHLIGHT));
        Line(*painter, l + 1, b - 1, rr - 1, b - 1, GetSysColor(COLOR_BTNSHADOW));
        Line(*painter, rr - 1, t + 1, rr - 1, b - 1, GetSysColor(COLOR_BTNSHADOW));
    }
    if (state & DFCS_INACTIVE)
    {
        // Etched: a highlight copy below and right of a grey arrow.
        RECT etch = arrow;
        etch.left += 1;
        etch.top += 1;
        etch.right += 1;
        etch.bottom += 1;
        DownArrow(*painter, etch, GetSysColor(COLOR_BTNHIGHLIGHT));
        DownArrow(*painter, arrow, GetSysColor(COLOR_GRAYTEXT));
    }
    else
        DownArrow(*painter, arrow, GetSysColor(COLOR_BTNTEXT));
    painter->restore();
    return TRUE;
}
