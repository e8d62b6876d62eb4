// A device context drawing with a painter that the caller owns for the length of one paint, so that
// calls taking an HDC (frame controls, the visual-styles library) can draw into a widget's paint.
#pragma once

#include "platform/Export.h"

#include "platform/Dc.h"

class QPainter;

class JK_PLATFORM_QT_API CPainterDC : public HDC__
{
public:
    // dpi: the resolution GetDeviceCaps reports; 0 for the screen's.
    explicit CPainterDC(QPainter* painter, int dpi = 0);
    ~CPainterDC() override;

    QPainter* Painter() const { return m_painter; }

    // dc as a painter device context, or null for any other device (and for null).
    static CPainterDC* FromHandle(HDC dc);
    // The painter behind dc when dc is a painter device context, else null.
    static QPainter* PainterOf(HDC dc);

    int GetDeviceCaps(int index) override;
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) override;
    BOOL Rectangle(int left, int top, int right, int bottom) override;
    BOOL Ellipse(int left, int top, int right, int bottom) override;
    BOOL Polygon(const POINT* points, int count) override;
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    int DrawText(const wchar_t* text, int count, RECT* rect, UINT format) override;
    BOOL GetTextExtentPoint32(const wchar_t* text, int count, SIZE* size) override;

private:
    QPainter* m_painter;
    int m_dpi;
};
