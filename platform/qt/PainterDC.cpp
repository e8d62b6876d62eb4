/*
 * Carries out GDI-style drawing calls on a QPainter that it borrows and does not delete. The
 * outlined shapes go through Prepare, which turns the device's current pen and brush into the
 * painter's, while text takes the device's font or else the painter's. The painter's pen, brush
 * and font are overwritten and not put back, so a caller that needs them afterwards must save the
 * painter first. Without an active painter the drawing methods do nothing.
 */
#include "platform/qt/PainterDC.h"

#include "platform/Window.h"
#include "platform/qt/QtGdi.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <vector>

namespace
{
constexpr int BITSPIXEL = 12;

// The right and bottom passed in are exclusive, but QRect's two-point constructor includes both
// corners, hence the -1: (0, 0, 10, 5) becomes a box from (0, 0) to (9, 4), 10 wide and 5 high.
QRect BoxOf(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}
} // namespace

CPainterDC::CPainterDC(QPainter* painter, int dpi) : m_painter(painter), m_dpi(dpi) {}

CPainterDC::~CPainterDC() = default;

CPainterDC* CPainterDC::FromHandle(HDC dc)
{
    // One platform library per process: the device classes have one type identity everywhere.
    return dynamic_cast<CPainterDC*>(dc);
}

QPainter* CPainterDC::PainterOf(HDC dc)
{
    CPainterDC* painterDc = FromHandle(dc);
    return painterDc ? painterDc->m_painter : nullptr;
}

int CPainterDC::GetDeviceCaps(int index)
{
    switch (index)
    {
    case LOGPIXELSX:
        // A resolution of 0 or less defers to the screen's.
        return m_dpi > 0 ? m_dpi : GetScreenLogPixelsX();
    case LOGPIXELSY:
        return m_dpi > 0 ? m_dpi : GetScreenLogPixelsY();
    case BITSPIXEL:
        return 32;
    case RASTERCAPS:
        // A true-colour device: no palette.
        return 0;
    default:
        return 0;
    }
}

namespace
{
// Sets the painter up with the device's pen and brush; false when there is nothing to paint on.
bool Prepare(QPainter* painter, HDC__& dc)
{
    if (!painter || !painter->isActive())
        return false;
    HPEN pen = dc.Pen();
    // No pen and a PS_NULL pen both mean no outline. A width of 0 is raised to 1, because Qt takes
    // 0 as a cosmetic pen that ignores the painter's scaling.
    if (!pen || pen->style == PS_NULL)
        painter->setPen(Qt::NoPen);
    else
        painter->setPen(QPen(QtColor(pen->color), std::max(1, pen->width)));
    HBRUSH brush = dc.Brush();
    // Only solid brushes are carried over; with another kind, or none, the interior stays
    // unpainted.
    if (!brush || !brush->solid)
        painter->setBrush(Qt::NoBrush);
    else
        painter->setBrush(QtColor(brush->color));
    return true;
}
} // namespace

BOOL CPainterDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    if (!Prepare(m_painter, *this))
        return FALSE;
    // The ellipse sizes are full diameters and Qt wants radii; dividing by 2.0 keeps the half, so
    // 5 gives 2.5.
    m_painter->drawRoundedRect(BoxOf(left, top, right, bottom), ellipseWidth / 2.0, ellipseHeight / 2.0);
    return TRUE;
}

BOOL CPainterDC::Rectangle(int left, int top, int right, int bottom)
{
    if (!Prepare(m_painter, *this))
        return FALSE;
    m_painter->drawRect(BoxOf(left, top, right, bottom));
    return TRUE;
}

BOOL CPainterDC::Ellipse(int left, int top, int right, int bottom)
{
    if (!Prepare(m_painter, *this))
        return FALSE;
    m_painter->drawEllipse(BoxOf(left, top, right, bottom));
    return TRUE;
}

BOOL CPainterDC::Polygon(const POINT* points, int count)
{
    // The points are checked before Prepare, so a call refused for them leaves the painter's pen
    // and brush untouched.
    if (!points || count < 2 || !Prepare(m_painter, *this))
        return FALSE;
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    m_painter->drawPolygon(polygon);
    return TRUE;
}

void CPainterDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    if (m_painter && m_painter->isActive())
        m_painter->fillRect(QRect(x, y, cx, cy), QtColor(color));
}

int CPainterDC::DrawText(const wchar_t* text, int count, RECT* rect, UINT format)
{
    if (!rect || !m_painter || !m_painter->isActive())
        return 0;
    QFont font = Font() ? QtFont(Font()->logFont) : m_painter->font();
    QString line = QString::fromStdWString(dc::VisibleText(dc::TextOf(text, count), format));
    QFontMetrics metrics(font);
    SIZE extent{metrics.horizontalAdvance(line), metrics.height()};
    POINT origin = dc::LineOrigin(*rect, format, extent);
    m_painter->setFont(font);
    m_painter->setPen(QtColor(TextColor()));
    // Qt places text by its baseline, while origin.y is the top of the line, so the ascent is
    // added: a top of 10 with an ascent of 12 draws at 22.
    m_painter->drawText(QPoint(origin.x, origin.y + metrics.ascent()), line);
    return dc::LineHeightResult(*rect, origin.y, extent.cy);
}

BOOL CPainterDC::GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size)
{
    if (!size)
        return FALSE;
    // Measuring needs no painter: without a device font or a painter, the default font is used.
    // Unlike DrawText, this measures the text without passing it through VisibleText.
    QFont font = Font() ? QtFont(Font()->logFont) : (m_painter ? m_painter->font() : QFont());
    QFontMetrics metrics(font);
    QString line = QString::fromStdWString(dc::TextOf(text, count));
    *size = SIZE{metrics.horizontalAdvance(line), metrics.height()};
    return TRUE;
}
