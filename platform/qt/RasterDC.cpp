#include "RasterDC.h"

#include "QtGdi.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace
{
// How a figure's outline is laid: the ring's thickness and how far it reaches outside the bounding box.
struct Outline
{
    int thickness = 0;
    int outside = 0;
};

Outline OutlineOf(HPEN pen)
{
    if (!pen || pen->style == PS_NULL)
        return {};
    // Widths of 0 (and below) draw the thinnest line, one pixel.
    int width = std::max(1, pen->width);
    if (pen->style == PS_INSIDEFRAME)
        return {width, 0};
    // Other pens are centred on the figure's edge.
    return {width, (width - 1) / 2};
}

// Coordinates far outside any image are brought in to where Qt's integer geometry cannot overflow; what lies
// there is not painted either way.
constexpr long long kReach = 1 << 24;

int Near(long long v)
{
    return int(std::clamp(v, -kReach, kReach));
}

QRectF Box(int left, int top, int right, int bottom)
{
    return QRectF(QPointF(Near(std::min(left, right)), Near(std::min(top, bottom))),
                  QPointF(Near(std::max(left, right)), Near(std::max(top, bottom))));
}

// A rectangle's inside as Qt's inclusive corners.
QRect Inside(long long left, long long top, long long right, long long bottom)
{
    return QRect(QPoint(Near(left), Near(top)), QPoint(Near(right - 1), Near(bottom - 1)));
}

std::wstring FontKey(const LOGFONTW& f)
{
    std::wstring key;
    for (long v : {long(f.lfHeight), long(f.lfWeight), long(f.lfItalic), long(f.lfUnderline),
                   long(f.lfStrikeOut), long(f.lfQuality)})
        key += std::to_wstring(v) + L'|';
    for (int i = 0; i < LF_FACESIZE && f.lfFaceName[i]; ++i)
        key += f.lfFaceName[i];
    return key;
}
} // namespace

class QtRasterDevice : public HDC__
{
public:
    QtRasterDevice(int width, int height, int dpi)
        // Premultiplied: the format QPainter paints without converting every span (and handing the
        // conversions to its threads); everything painted here is opaque, so the pixels are the same.
        : m_image(std::max(0, width), std::max(0, height), QImage::Format_ARGB32_Premultiplied),
          m_dpi(dpi > 0 ? dpi : 96)
    {
        if (!m_image.isNull())
        {
            m_image.fill(Qt::white);
            int dotsPerMeter = int(m_dpi / 0.0254 + 0.5);
            m_image.setDotsPerMeterX(dotsPerMeter);
            m_image.setDotsPerMeterY(dotsPerMeter);
        }
    }

    QImage m_image;

    int GetDeviceCaps(int index) override
    {
        if (index == LOGPIXELSX || index == LOGPIXELSY)
            return m_dpi;
        return 0;
    }

    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) override
    {
        QRectF box = Box(left, top, right, bottom);
        double rx = std::min(std::abs(double(ellipseWidth)) / 2, box.width() / 2);
        double ry = std::min(std::abs(double(ellipseHeight)) / 2, box.height() / 2);
        return Figure(box, [rx, ry](QPainterPath& path, const QRectF& r, double inset)
                      { path.addRoundedRect(r, std::max(0.0, rx - inset), std::max(0.0, ry - inset)); });
    }

    BOOL Rectangle(int left, int top, int right, int bottom) override
    {
        return Figure(Box(left, top, right, bottom),
                      [](QPainterPath& path, const QRectF& r, double) { path.addRect(r); });
    }

    BOOL Ellipse(int left, int top, int right, int bottom) override
    {
        return Figure(Box(left, top, right, bottom),
                      [](QPainterPath& path, const QRectF& r, double) { path.addEllipse(r); });
    }

    BOOL Polygon(const POINT* points, int count) override
    {
        QPainter painter;
        if (!Begin(painter))
            return FALSE;
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << QPointF(Near(points[i].x), Near(points[i].y));
        HBRUSH brush = Brush();
        if (brush && brush->solid)
        {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            path.addPolygon(polygon);
            path.closeSubpath();
            painter.fillPath(path, QtColor(brush->color));
        }
        Outline outline = OutlineOf(Pen());
        if (outline.thickness > 0)
        {
            // Lines run through pixel centres.
            painter.translate(0.5, 0.5);
            QPen pen(QtColor(Pen()->color));
            pen.setWidth(outline.thickness);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolygon(polygon);
        }
        return TRUE;
    }

    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override
    {
        QPainter painter;
        if (cx <= 0 || cy <= 0 || !Begin(painter))
            return;
        painter.fillRect(Inside(x, y, (long long)x + cx, (long long)y + cy), QtColor(color));
    }

    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) override
    {
        if (!qGuiApp)
            return 0;
        QPainter painter;
        if (!Begin(painter))
            return 0;
        const QFont& font = FontFor(Font());
        QFontMetrics metrics(font);
        QString line = QString::fromStdWString(dc::VisibleText(dc::TextOf(text, count), format));
        SIZE extent{metrics.horizontalAdvance(line), metrics.ascent() + metrics.descent()};
        POINT at = dc::LineOrigin(*rect, format, extent);
        int result = dc::LineHeightResult(*rect, at.y, extent.cy);
        if (!(format & DT_NOCLIP))
        {
            if (rect->right <= rect->left || rect->bottom <= rect->top)
                return result;
            painter.setClipRect(Inside(rect->left, rect->top, rect->right, rect->bottom));
        }
        // The background colour of a new device is white, and nothing changes it.
        if (BkMode() == OPAQUE)
            painter.fillRect(Inside(at.x, at.y, (long long)at.x + extent.cx, (long long)at.y + extent.cy),
                             Qt::white);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(font);
        painter.setPen(QtColor(TextColor()));
        painter.drawText(QPoint(Near(at.x), Near((long long)at.y + metrics.ascent())), line);
        return result;
    }

    BOOL GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size) override
    {
        if (!qGuiApp)
        {
            *size = SIZE{0, 0};
            return FALSE;
        }
        QFontMetrics metrics(FontFor(Font()));
        QString line = QString::fromStdWString(dc::TextOf(text, count));
        *size = SIZE{metrics.horizontalAdvance(line), metrics.ascent() + metrics.descent()};
        return TRUE;
    }

private:
    // A painter for one call: the device's figures are drawn without smoothing, as the real platform does.
    bool Begin(QPainter& painter)
    {
        if (m_image.isNull() || !painter.begin(&m_image))
            return false;
        painter.setRenderHint(QPainter::Antialiasing, false);
        return true;
    }

    template <class AddShape> BOOL Figure(const QRectF& box, AddShape add)
    {
        QPainter painter;
        if (!Begin(painter))
            return FALSE;
        Outline outline = OutlineOf(Pen());
        QRectF outer = box.adjusted(-outline.outside, -outline.outside, outline.outside, outline.outside);
        const double t = outline.thickness;
        QRectF innerBox = outer.adjusted(t, t, -t, -t);
        QPainterPath inner;
        if (innerBox.width() > 0 && innerBox.height() > 0)
            add(inner, innerBox, t);
        if (outline.thickness > 0)
        {
            // The outline is the figure less its inside, so that a hollow brush leaves the inside alone.
            QPainterPath ring;
            ring.setFillRule(Qt::OddEvenFill);
            add(ring, outer, 0);
            ring.addPath(inner);
            painter.fillPath(ring, QtColor(Pen()->color));
        }
        HBRUSH brush = Brush();
        if (brush && brush->solid && !inner.isEmpty())
            painter.fillPath(inner, QtColor(brush->color));
        return TRUE;
    }

    const QFont& FontFor(HFONT font)
    {
        std::wstring key = FontKey(font->logFont);
        auto found = m_fonts.find(key);
        if (found != m_fonts.end())
            return found->second;
        // Previews use a handful of fonts; a cache that grows past that starts over.
        if (m_fonts.size() > 64)
            m_fonts.clear();
        return m_fonts.emplace(key, QtFont(font->logFont)).first->second;
    }

    int m_dpi;
    std::unordered_map<std::wstring, QFont> m_fonts;
};

CRasterDC::CRasterDC(int width, int height, int dpi)
    : m_device(std::make_unique<QtRasterDevice>(width, height, dpi))
{
}

CRasterDC::~CRasterDC() = default;

HDC CRasterDC::GetSafeHdc()
{
    return m_device.get();
}

bool CRasterDC::SavePng(const char* utf8Path)
{
    if (!utf8Path || m_device->m_image.isNull())
        return false;
    // The file holds straight colours with their alpha, as it always has. Converted row by row here:
    // Qt's own conversion of a large picture starts a thread per processor, each reserving its own
    // stack and memory arena, which a capped address space cannot give (and the conversion then waits
    // for threads that never start).
    const QImage& drawn = m_device->m_image;
    QImage straight(drawn.size(), QImage::Format_ARGB32);
    if (straight.isNull())
        return false;
    const QImage source = drawn.format() == QImage::Format_ARGB32_Premultiplied
                              ? drawn
                              : drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < source.height(); ++y)
    {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(straight.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            to[x] = qUnpremultiply(from[x]);
    }
    return straight.save(QString::fromUtf8(utf8Path), "PNG");
}

const QImage& CRasterDC::Image() const
{
    return m_device->m_image;
}
